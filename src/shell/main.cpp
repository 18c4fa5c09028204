#include "shell/Startup.h"

int main(int argc, char** argv) { return sonorel::shell::runApplication(argc, argv); }
