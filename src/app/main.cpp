/*
 * Passes the command line to the runner and returns its result.
 */
#include "runner/Runner.h"

int main(int argc, char** argv) { return runner::Main(argc, argv); }
