#pragma once

#include <string>
#include <string_view>

namespace Tavi {

/// A catalogue key from an asset's name (the audio and pool catalogues): ASCII letters and
/// digits only, a possessive s dropped ("Player's Splat" gives "PlayerSplat"), and "_" before a
/// leading digit ("3 Money" gives "_3Money").
std::string CatalogueKey(std::string_view name);
/// A key as a title: the key cleaned, a space between a lower-case letter and the capital that
/// follows ("EggCrack" reads "Egg Crack"); empty for an empty key.
std::string CatalogueTitle(std::string_view key);

}  // namespace Tavi
