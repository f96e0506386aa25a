#include "records/OutputStream.h"

namespace resivo {

OutputStream::~OutputStream() = default;

} // namespace resivo
