#include "main.h"

int main(int argc, char** argv)
{
    // The app takes the arguments without the program name.
    return app_main(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv);
}
