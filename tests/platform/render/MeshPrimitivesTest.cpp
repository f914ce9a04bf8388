/*
 * Checks the geometry of the built-in meshes that Mesh::Primitive finds by name: size, indices,
 * winding, normals and texture coordinates. A table of names and half sizes drives the tests that
 * cover every primitive, and the others pick the shapes they need. The tests only read the meshes
 * and need neither a world nor a window.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Mesh.h"

using engine::Mesh;
using engine::Vec3;

namespace {

struct PrimitiveCase {
  const char* name;
  Vec3 extents;  // half size of the bounds, metres
};

// The prism has corners at x = 0.5, so its flat sides lie 0.5 * sqrt(3) / 2 = 0.433 from the
// centre along z.
const PrimitiveCase kPrimitives[] = {
    {"Cube", {0.5f, 0.5f, 0.5f}},       {"Sphere", {0.5f, 0.5f, 0.5f}},
    {"Capsule", {0.5f, 1.0f, 0.5f}},    {"Cylinder", {0.5f, 1.0f, 0.5f}},
    {"Cone", {0.5f, 0.5f, 0.5f}},       {"Torus", {0.5f, 0.15f, 0.5f}},
    {"HexPrism", {0.5f, 0.5f, 0.433f}}, {"Plane", {5.0f, 0.0f, 5.0f}},
    {"Quad", {0.5f, 0.5f, 0.0f}},
};

}  // namespace

TEST(MeshPrimitives, EveryPrimitiveIsAClosedListOfTrianglesOfItsDocumentedSize) {
  // A primitive added without a row in the table fails here instead of going untested.
  ASSERT_EQ(Mesh::PrimitiveNames().size(), std::size(kPrimitives));
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    const Mesh* mesh = Mesh::Primitive(c.name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), c.name);
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    for (uint32_t i : mesh->indices)
      ASSERT_LT(i, mesh->vertices.size());
    EXPECT_NEAR(mesh->boundsExtents().x, c.extents.x, 1e-3f);
    EXPECT_NEAR(mesh->boundsExtents().y, c.extents.y, 1e-3f);
    EXPECT_NEAR(mesh->boundsExtents().z, c.extents.z, 1e-3f);
    EXPECT_NEAR(glm::length(mesh->boundsCenter()), 0.0f, 1e-4f) << "centred on the origin";
  }
}

TEST(MeshPrimitives, TrianglesWindTowardsTheirNormalsSoTheRendererCullsTheInsides) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    const Mesh& mesh = *Mesh::Primitive(c.name);
    for (const auto& v : mesh.vertices)
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      const auto& a = mesh.vertices[mesh.indices[t]];
      const auto& b = mesh.vertices[mesh.indices[t + 1]];
      const auto& d = mesh.vertices[mesh.indices[t + 2]];
      // The cross product of two edges points to the side the corner order faces. Swapping two
      // corners flips its sign, and a triangle without area gives zero, so both fail.
      const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << t / 3;
    }
  }
}

TEST(MeshPrimitives, ConvexPrimitivesHaveNormalsPointingAwayFromTheirCentre) {
  // The torus is left out because normals on the inner side of its ring point towards the centre.
  for (const char* name : {"Cube", "Sphere", "Capsule", "Cylinder", "Cone", "HexPrism"}) {
    SCOPED_TRACE(name);
    for (const auto& v : Mesh::Primitive(name)->vertices) {
      ASSERT_GE(glm::dot(v.normal, v.position), 0.0f);
    }
  }
}

TEST(MeshPrimitives, FlatPrimitivesFaceTheirDocumentedWays) {
  for (const auto& v : Mesh::Primitive("Plane")->vertices)
    EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  for (const auto& v : Mesh::Primitive("Quad")->vertices)
    EXPECT_EQ(v.normal, Vec3(0, 0, -1));
  // The quad shows a picture upright: v = 0 along its top edge.
  for (const auto& v : Mesh::Primitive("Quad")->vertices) {
    // The top edge at y = 0.5 needs v = 0 and the bottom edge at y = -0.5 needs v = 1.
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y > 0 ? 0.0f : 1.0f);
  }
}

TEST(MeshPrimitives, TheHexPrismHasSixSidesWithCornersOnTheXAxis) {
  const Mesh& hex = *Mesh::Primitive("HexPrism");
  int sideNormals = 0;
  bool cornerOnX = false;
  for (const auto& v : hex.vertices) {
    if (std::abs(v.normal.y) < 1e-4f) ++sideNormals;
    if (std::abs(v.position.x - 0.5f) < 1e-5f && std::abs(v.position.z) < 1e-5f) cornerOnX = true;
  }
  // Each side has four vertices of its own, all with its level normal, which makes 24; the
  // vertices of top and bottom have upright normals and are not counted.
  EXPECT_EQ(sideNormals, 6 * 4);
  EXPECT_TRUE(cornerOnX);
}

TEST(MeshPrimitives, UnknownNamesFindNothingAndNamesAreExact) {
  EXPECT_EQ(Mesh::Primitive("Teapot"), nullptr);
  EXPECT_EQ(Mesh::Primitive("cube"), nullptr);
  EXPECT_EQ(Mesh::Primitive("Cube"), Mesh::Primitive("Cube")) << "primitives are shared";
}
