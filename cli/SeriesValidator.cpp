#include "cli/SeriesValidator.h"

#include "design/StandardSeries.h"
#include "inputs/MessageText.h"

#include <string>

namespace resivo {

CLI::Validator SeriesValidator() {
    return CLI::Validator(
        [](std::string &name) -> std::string {
            if (SeriesNamed(name)) {
                return {};
            }
            return Quoted(name) + " is not a series: expected E3, E6, E12, E24, E48, E96 or E192";
        },
        "");
}

} // namespace resivo
