// sonorel-scripted: the real program with the scripted driver (TestScript.h); tests only.
#include "TestScript.h"
#include "shell/Startup.h"

int main(int argc, char** argv) { return sonorel::shell::runApplication(argc, argv, TestScript::runIfRequested); }
