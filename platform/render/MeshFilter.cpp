/*
 * Registers the mesh filter component and teaches the field reader that an asset of kind
 * "primitive" is the shared mesh of that name.
 */
#include "platform/render/MeshFilter.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFieldReader.h"

namespace engine {

HR_REGISTER_COMPONENT(MeshFilter, "MeshFilter")

namespace {
// Exists for its initialiser, which registers the kind during static initialisation; an unknown
// name raises an error listing the known ones.
const bool kPrimitiveKind = [] {
  JsonFieldReader::RegisterAssetKind(
      "primitive", [](const std::string& name, const std::string& file, const std::string& path) {
        Mesh* mesh = Mesh::Primitive(name);
        if (!mesh) {
          std::string known;
          for (const std::string& n : Mesh::PrimitiveNames())
            known += (known.empty() ? "" : ", ") + n;
          throw ContentError(file, path, "no primitive mesh '" + name + "' (known: " + known + ")");
        }
        return static_cast<Object*>(mesh);
      });
  return true;
}();
}  // namespace

}  // namespace engine
