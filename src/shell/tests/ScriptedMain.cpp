// sonorel-scripted: the real program with the scripted driver (TestScript.h); tests only.
#include "TestScript.h"
#include "shell/Module1.h"

int main(int argc, char** argv) { return Module1::main(argc, argv, TestScript::runIfRequested); }
