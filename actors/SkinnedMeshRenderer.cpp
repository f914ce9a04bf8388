/*
 * Registers the component by name; its drawing comes from MeshRenderer.
 */
#include "actors/SkinnedMeshRenderer.h"

#include "platform/data/ComponentRegistry.h"

HR_REGISTER_COMPONENT(SkinnedMeshRenderer, "SkinnedMeshRenderer")
