// minihub-config-server: serves the ad configuration documents and keeps their versions.
#include <iostream>

#include "ConfigServerCli.h"

int main(int argc, char** argv) { return mh::config_server::RunConfigServerCli(argc, argv, std::cout, std::cerr); }
