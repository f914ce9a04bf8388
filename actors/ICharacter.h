#pragma once

class Character;

/// What obstacles need to reach a contestant's character model.
class ICharacter {
 public:
  virtual ~ICharacter() = default;
  /// The model currently under the contestant; null before one is loaded.
  virtual Character* loadedCharacter() const = 0;
  virtual void set_loadedCharacter(Character* character) = 0;
  /// Loads the model of character id characterId (if none is loaded yet) and returns it.
  virtual Character* LoadCharacter(int characterId) = 0;
};
