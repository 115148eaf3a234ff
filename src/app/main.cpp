#include "app/calvaro_app.h"

int main(int argc, char** argv) {
    CCalvaroApp app;
    return app.InitInstance(argc, argv);
}
