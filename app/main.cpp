#include "app/Application.h"

int main(int argc, char **argv) {
    resivo::Application application(argc, argv);
    return application.Run();
}
