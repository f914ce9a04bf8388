/*
 * Hands the command line to RunGame, whose result becomes the exit code.
 */
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
  // Starts past argv[0], the program name; needs argc of at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunGame(args);
}
