#include "shell/Module1.h"

int main(int argc, char** argv) { return Module1::main(argc, argv); }
