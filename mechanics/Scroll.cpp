#include "mechanics/Scroll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RawImage.h"

HR_REGISTER_COMPONENT(Scroll, "Scroll")

void Scroll::Start() {
  image_ = gameObject()->GetComponent<engine::RawImage>();
}

void Scroll::Update() {
  engine::RawImage* image = image_.get();
  if (!image) return;
  // The rectangle is (x, y, width, height): only its position moves.
  image->uvRect.y += speed * engine::Time::deltaTime();
}
