/*
 * Starts the global application object and returns its exit code.
 */
#include "ui/MoxApp.h"

CMoxApp g_app;

int main(int argc, char** argv)
{
    return g_app.Run(argc, argv);
}
