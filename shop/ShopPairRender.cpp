/*
 * Mounts a copy of a catalogue item's display model before the studio's camera and turns it, the
 * camera's target texture being the picture other screens show.
 */
#include "shop/ShopPairRender.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RawImage.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopItem.h"

HR_REGISTER_COMPONENT(ShopPairRender, "ShopPairRender")

void ShopPairRender::LoadItem(int id, engine::Texture* target, ShopItem* card) {
  Camera()->set_targetTexture(target);
  if (card->render) card->render->texture = target;
  Mount(id);
  card->SetRender(gameObject());
}

void ShopPairRender::LoadItem(int id) {
  // Clears the old models before Mount adds the new one, which this search would otherwise destroy
  // too; true includes inactive models.
  for (ItemEquipt* model : gameObject()->GetComponentsInChildren<ItemEquipt>(true)) {
    engine::Destroy(model->gameObject());
  }
  Mount(id);
}

engine::Texture* ShopPairRender::renderResult() {
  return Camera()->targetTexture();
}

void ShopPairRender::Update() {
  // Unscaled time keeps the hat turning while the game's time is stopped; at 40 degrees per second
  // a full turn takes 9 s.
  if (holder)
    holder->Rotate(engine::Vec3{0.0f, turnSpeed * engine::Time::unscaledDeltaTime(), 0.0f});
}

engine::Camera* ShopPairRender::Camera() {
  if (!Cam) Cam = gameObject()->GetComponentInChildren<engine::Camera>(true);
  return Cam.get();
}

void ShopPairRender::Mount(int id) {
  ItemEquipt* display = ShopDataBase::GetItem(id).item;
  engine::Transform* mount = holder ? holder.get() : transform();
  item = engine::Instantiate(*display, mount);
}
