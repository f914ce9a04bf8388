#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "shop/ItemEquipt.h"

class ShopItem;

/// A small photo studio far from the scene: a camera and a mount holding one hat's display
/// model, which turns slowly while the studio is active. It renders the shop card's thumbnail,
/// and the gacha's and loot chest's prize previews.
class ShopPairRender : public engine::Component {
  HR_COMPONENT(ShopPairRender)

  /// The mount the display model sits on.
  engine::Ref<engine::Transform> holder;
  /// The display model copy on the mount.
  engine::Ref<ItemEquipt> item;
  /// The studio's camera (found among its descendants).
  engine::Ref<engine::Camera> Cam;
  /// Degrees per real second the mount turns about its vertical axis.
  float turnSpeed = 40.0f;

  template <class V>
  void Reflect(V& v) {
    v("holder", holder);
    v("Cam", Cam);
    v("turnSpeed", turnSpeed);
  }

  /// The camera renders into target; card shows the same picture and takes this studio; a copy
  /// of item id's display model is mounted.
  void LoadItem(int id, engine::Texture* target, ShopItem* card);
  /// Replaces whatever model the studio shows with a copy of item id's display model.
  void LoadItem(int id);
  /// The picture the camera renders into.
  engine::Texture* renderResult();

  /// Turns the mount.
  void Update() override;

 private:
  engine::Camera* Camera();
  void Mount(int id);
};
