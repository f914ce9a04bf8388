// The foundation library of the game (namespace Tavi) lives in this folder.
