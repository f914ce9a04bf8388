#pragma once

#include <string>
#include <string_view>

#include "actors/Player.h"
#include "flow/CharacterInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine
class Character;
class MatchItem;

/// A figure posed in its own little studio, far from the visible scene: a display actor that
/// wears one contestant's model, colours and hat, and a camera among its descendants that films
/// it into a render texture. The match-making screen gives one to every bot slot; the result
/// panels use it for the podium.
class MatchPairRender : public engine::Component {
  HR_COMPONENT(MatchPairRender)

  /// The display actor that carries the model and drives its animator; never steered.
  engine::Ref<Player> player;

  template <class V>
  void Reflect(V& v) {
    v("player", player);
  }

  /// The figure of bot slot id. In a new match: makes a bot (character id 1, randomName,
  /// randomHat, random colours), dresses the figure as it and appends it to the match record,
  /// so its qualified id is id. In a continuing match: dresses the figure as the record's bot
  /// id. Then films the figure into render and hands the bot to matchItem (its name, and the
  /// portrait's turn to pop in).
  void LoadCharacter(int id, engine::Texture* render, MatchItem* matchItem,
                     const std::string& randomName, int randomHat);

  /// Loads model characterId on the figure, raised by the model's homeSelectOffset, and puts on
  /// hat hatId (-1: none). The first model loaded stays; later calls only change the hat.
  Character* LoadFigure(int characterId, int hatId);
  /// Dresses the figure as a bot: its model, its six colours and its hat.
  Character* LoadFigure(const CharacterInfo& info);
  /// Sets an animator boolean of the loaded model ("isFlying", "isDancing", "Win1", ...);
  /// nothing before a model is loaded.
  void SetBool(std::string_view name, bool value);
  /// The camera that films the figure: the first among the figure's descendants.
  engine::Camera* studio() const;
  /// Directs the studio camera's picture into render.
  void RenderInto(engine::Texture* render);

 private:
  /// homeSelectOffset has been added to the model: a second LoadFigure does not add it again.
  bool raised_ = false;
};
