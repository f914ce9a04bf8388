/*
 * Gives the renderer its own coloured material whenever the component is enabled. OnEnable stops
 * with a content error before creating anything if a part is missing, then copies the template,
 * settles normalColor and hands the copy to the renderer.
 */
#include "mechanics/colorSynchronizerScript.h"

#include <string>

#include "mechanics/ScenePath.h"
#include "mechanics/hexLayerScript.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ContentError.h"
#include "platform/render/Renderer.h"

HR_REGISTER_COMPONENT(colorSynchronizerScript, "colorSynchronizerScript")

void colorSynchronizerScript::OnEnable() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (!copyMaterial || !renderer) {
    throw engine::ContentError(
        "scenes/" + engine::World::Current().activeSceneName() + ".json",
        ScenePath(gameObject()) + "/colorSynchronizerScript",
        !copyMaterial ? "expected a copyMaterial" : "expected a renderer on the same object");
  }
  const float alpha = engine::Random::Range(0.0f, 255.0f);
  engine::Material* copy = engine::Material::Create(*copyMaterial);
  tileMaterial = copy;
  normalColor = copy->color;
  // Outside any layer the template's own red, green and blue stay.
  if (const hexLayerScript* layer = gameObject()->GetComponentInParent<hexLayerScript>()) {
    normalColor =
        engine::Color{layer->StartColor.r, layer->StartColor.g, layer->StartColor.b, normalColor.a};
  }
  // Set last, so the random alpha replaces the template's in both cases.
  normalColor.a = alpha;
  copy->color = normalColor;
  renderer->set_material(copy);
}
