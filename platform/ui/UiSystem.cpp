/*
 * Turns the enabled root canvases into flat lists of graphics with their screen rectangles, then
 * draws or hit-tests those lists. UpdateLayout walks each canvas from the root down, handing a
 * Frame from parent to child, and Collect appends a parent's graphics before its children's.
 * Drawing reads a list forwards and hit testing reads it backwards, so what is drawn last is hit
 * first. Screen canvases share entries_, while each world canvas has a list of its own. Both
 * Render and RaycastAll rebuild the lists, whose graphic pointers are not owned.
 */
#include "platform/ui/UiSystem.h"

#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UiAssets.h"

namespace engine {

void UiSystem::AddCanvas(Canvas* canvas) {
  // A canvas added twice is kept once; otherwise it would be laid out and drawn twice.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) {
    canvases_.push_back(canvas);
  }
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

// [SECTION] Layout ---------------------------------------------------------------------------

void UiSystem::UpdateLayout() {
  screenHeight_ = static_cast<float>(Screen::height());
  entries_.clear();
  worldEntries_.clear();
  std::vector<Canvas*> order;
  for (Canvas* c : canvases_) {
    // Canvases in the world take no taps: laid out only to be drawn.
    if (!drawing_ && c->isWorldSpace()) continue;
    if (c->isActiveAndEnabled() && c->isRootCanvas()) order.push_back(c);
  }
  // The stable sort keeps canvases of equal sortingOrder in the order they were added.
  std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  // A world canvas that turns out not to be visible still gets a list here, left empty.
  for (Canvas* c : order)
    LayoutCanvas(*c, c->isWorldSpace() ? worldEntries_[c] : entries_);
}

void UiSystem::LayoutCanvas(Canvas& canvas, std::vector<Entry>& out) {
  const float s = canvas.scale();
  const Vec2 size = canvas.canvasSize();
  Frame frame;
  frame.size = size;
  // Layout coordinates start at the canvas's centre with y up: an 800 by 600 canvas has its
  // minimum at (-400, -300).
  frame.min = -size * 0.5f;
  frame.scale = Vec2{s};
  if (canvas.isWorldSpace()) {
    // A world canvas faces the viewer where its transform stands, sized by its distance: the
    // lossy scale turns canvas units into metres, the main camera metres into pixels.
    const WorldPlacement place = PlaceWorldCanvas(canvas);
    if (!place.visible) return;
    frame.screenPivot = place.screenPivot;
    frame.scale = Vec2{place.pixelsPerUnit};
  } else {
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    frame.screenPivot = screen * 0.5f;
    // An overlay canvas's transform follows the screen: its children's world positions are
    // screen pixels (y up), as game code that compares UI heights expects.
    Transform* t = canvas.transform();
    const Vec3 at{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (t->position() != at) t->set_position(at);
    const Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vec3{1.0f};
    // Dividing by the parent's scale cancels it: with s = 2 under a parent scaled by 4, the local
    // scale is 0.5 and the total is 2 again.
    const Vec3 local{s / parentScale.x, s / parentScale.y, 1.0f};
    if (t->localScale() != local) t->set_localScale(local);
  }
  GameObject* root = canvas.gameObject();
  if (auto* rt = root->GetComponent<RectTransform>()) {
    rt->pivot = Vec2{0.5f};
    rt->SetLayout({frame.min.x, frame.min.y, size.x, size.y}, frame.screenPivot, frame.scale,
                  screenHeight_);
    Collect(root, *rt, frame, out);
    // The group runs before the children are visited, so Visit works from the places it gives
    // them.
    if (auto* group = root->GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) {
      group->Apply(*rt);
    }
  }
  for (Transform* child : root->transform()->children())
    Visit(child->gameObject(), frame, out);
}

void UiSystem::Visit(GameObject* object, const Frame& parent, std::vector<Entry>& out) {
  // An inactive object takes its whole subtree out of both drawing and hit testing.
  if (!object->activeSelf()) return;
  auto* rt = object->GetComponent<RectTransform>();
  if (!rt) return;  // not a user-interface element: nothing below it is laid out
  rt->AbsorbTransformMove();
  if (auto* group = object->GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) {
    for (Transform* child : object->transform()->children()) {
      if (auto* c = child->gameObject()->GetComponent<RectTransform>()) c->AbsorbTransformMove();
    }
    group->Apply(*rt);
  }
  // Anchors take a share of the parent and sizeDelta adds to it: in a parent 400 wide, anchors 0
  // and 1 with a sizeDelta of -20 give 380. With equal anchors the size is sizeDelta alone.
  const Vec2 size = parent.size * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
  // The element's pivot, measured from the parent's pivot. With a parent minimum of -200, a width
  // of 400, both anchors at 0.5 and an anchoredPosition of 30, x is -200 + 200 + 30 = 30.
  const Vec2 local = parent.min +
                     parent.size * (rt->anchorMin + (rt->anchorMax - rt->anchorMin) * rt->pivot) +
                     rt->anchoredPosition;
  rt->WriteTransformPosition(local);
  const Vec3& ls = object->transform()->localScale();
  Frame frame;
  frame.size = size;
  // The rectangle is held relative to its own pivot: a pivot of 0.25 and a width of 100 start it
  // at -25.
  frame.min = -rt->pivot * size;
  // Scales multiply down the tree, so feedbackScale also sizes the children. The element's own
  // pivot stays put, because the next step uses the parent's scale.
  frame.scale = parent.scale * Vec2{ls.x, ls.y} * rt->feedbackScale;
  // Layout y points up and screen y down, hence the minus: a parent pivot at 300, a scale of 2 and
  // a local y of 50 give 200.
  frame.screenPivot =
      parent.screenPivot + Vec2{local.x * parent.scale.x, -local.y * parent.scale.y};
  frame.clip = parent.clip;
  frame.clipped = parent.clipped;
  rt->SetLayout({frame.min.x, frame.min.y, size.x, size.y}, frame.screenPivot, frame.scale,
                screenHeight_);
  Collect(object, *rt, frame, out);
  if (auto* mask = object->GetComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
    const ScreenRect own = rt->screenRect();
    // Set after Collect, so the mask clips the children but not the object's own graphics. Nested
    // masks narrow the clip to their overlap.
    frame.clip = frame.clipped ? frame.clip.Intersect(own) : own;
    frame.clipped = true;
  }
  for (Transform* child : object->transform()->children())
    Visit(child->gameObject(), frame, out);
}

void UiSystem::Collect(GameObject* object, RectTransform& rt, const Frame& frame,
                       std::vector<Entry>& out) {
  for (Graphic* g : object->GetComponents<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    // The floor keeps the scale above zero for elements shrunk to nothing or mirrored.
    out.push_back({g, rt.screenRect(), frame.clip, frame.clipped, std::max(frame.scale.y, 1e-6f)});
  }
}

UiSystem::WorldPlacement UiSystem::PlaceWorldCanvas(const Canvas& canvas) const {
  WorldPlacement place;
  const Camera* camera = Camera::main();
  if (!camera) return place;
  const Transform* t = canvas.transform();
  const Vec3 at = t->position();
  const Vec3 screen = camera->WorldToScreenPoint(at);
  // A canvas at or behind the near plane stays invisible.
  if (screen.z <= camera->nearClipPlane) return place;
  const float metresPerUnit = std::abs(t->lossyScale().x);
  // Projecting a second point to the camera's right measures the pixels in a metre at this
  // distance: 120 pixels and a lossy scale of 0.01 make 1.2 pixels per canvas unit.
  const Vec3 side = camera->WorldToScreenPoint(at + camera->transform()->right());
  const float pixelsPerMetre = glm::length(Vec2{side.x - screen.x, side.y - screen.y});
  place.pixelsPerUnit = metresPerUnit * pixelsPerMetre;
  place.screenPivot = Vec2{screen.x, screen.y};
  place.visible = place.pixelsPerUnit > 1e-4f;
  return place;
}

// [SECTION] Drawing and hit testing ------------------------------------------------------------

void UiSystem::Render() {
  UpdateLayout();
  if (!drawing_) return;
  if (!output_) own_.Clear();
  // Labels in the world go under the screen's own interface, farthest first.
  std::vector<const std::vector<Entry>*> world;
  for (const auto& [canvas, entries] : worldEntries_)
    world.push_back(&entries);
  std::stable_sort(world.begin(), world.end(), [](const auto* a, const auto* b) {
    // The first entry's scale stands for the whole canvas. An empty list draws nothing, so its
    // place in the order does not matter.
    const float da = a->empty() ? 0.0f : a->front().scale;
    const float db = b->empty() ? 0.0f : b->front().scale;
    return da < db;  // smaller on screen: farther away
  });
  for (const auto* entries : world)
    DrawEntries(*entries, output());
  DrawEntries(entries_, output());
}

void UiSystem::DrawEntries(const std::vector<Entry>& entries, DrawList2D& list) {
  UiDrawContext ctx;
  ctx.list = &list;
  ctx.time = Time::unscaledTime();
  for (const Entry& e : entries) {
    ctx.clip = e.clip;
    ctx.clipped = e.clipped;
    ctx.scale = e.scale;
    // The shadow and then the outline are drawn before the graphic, so they lie beneath it.
    if (auto* shadow = e.graphic->GetComponent<Shadow>(); shadow && shadow->isActiveAndEnabled()) {
      e.graphic->DrawShadow(ctx, e.rect, *shadow);
    }
    if (auto* outline = e.graphic->GetComponent<Outline>();
        outline && outline->isActiveAndEnabled()) {
      e.graphic->DrawOutline(ctx, e.rect, *outline);
    }
    e.graphic->Draw(ctx, e.rect);
  }
  if (auto* assets = World::Current().FindSystem<UiAssets>()) assets->FlushFonts();
}

void UiSystem::DrawWorldCanvas(const Canvas& canvas, DrawList2D& list) {
  auto it = worldEntries_.find(&canvas);
  // A canvas left out of the last layout has no list and draws nothing.
  if (it != worldEntries_.end()) DrawEntries(it->second, list);
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 p) {
  UpdateLayout();  // what handlers of earlier events changed counts, and nothing stale remains
  std::vector<Graphic*> hits;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->rect.Contains(p)) continue;
    // A child that reaches outside its mask cannot be hit on the hidden part, though its rectangle
    // contains the point.
    if (it->clipped && !it->clip.Contains(p)) continue;
    hits.push_back(it->graphic);
  }
  return hits;
}

Graphic* UiSystem::Raycast(Vec2 p) {
  const auto hits = RaycastAll(p);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
