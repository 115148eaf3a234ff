#include "app/calvaro_app.h"

#include <csignal>

int main(int argc, char** argv) {
    // A save past the file size limit fails with a reason rather than ending the editor.
    std::signal(SIGXFSZ, SIG_IGN);
    CCalvaroApp app;
    return app.InitInstance(argc, argv);
}
