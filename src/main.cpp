/*
 * Builds the application object and returns runProgram's result as the process's exit code.
 */
#include "core/ErrorHook.h"
#include "mainwindow/Program.h"

int main(int argc, char *argv[])
{
    QovaApplication app(argc, argv);
    return runProgram(app);
}
