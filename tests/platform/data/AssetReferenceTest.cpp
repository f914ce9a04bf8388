// File assets named by Ref fields as {"asset": "path"}: the loader registered for the field's
// type provides them, in scenes and config assets alike, and mistakes are one clear line.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/core/World.h"
#include "platform/data/AssetLoaders.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ContentError.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/Resources.h"
#include "tests/support/TempAssets.h"

using engine::Ref;

namespace {

/// A text file as an asset: the simplest thing a module could load from the assets folder.
class Note : public engine::Object {
 public:
  std::string text;
};

/// A type that no module loads from files.
class Unloadable : public engine::Object {};

// The map owns the notes and hands out plain pointers, so clearing it destroys each note that a
// Ref may still name.
std::map<std::string, std::unique_ptr<Note>> gNotes;
// Counts real file reads; an asset found in the map does not raise it.
int gLoads = 0;

// Looks the path up in the map first and reads the file only on a miss, so equal path strings give
// the same object. The file and jsonPath arguments say where the reference was written and serve
// only to place the error.
engine::Object* LoadNote(const std::string& path, const std::string& file,
                         const std::string& jsonPath) {
  auto it = gNotes.find(path);
  if (it != gNotes.end()) return it->second.get();
  std::ifstream in(engine::World::Current().assetsDir() / path);
  if (!in) throw engine::ContentError(file, jsonPath, "no file '" + path + "' in the assets");
  std::stringstream all;
  all << in.rdbuf();
  auto note = std::make_unique<Note>();
  note->set_name(path);
  note->text = all.str();
  ++gLoads;
  // The assignment moves the note into the map and yields the stored pointer, so the map keeps
  // ownership and the caller gets a borrowed address.
  return (gNotes[path] = std::move(note)).get();
}
// The registration runs as this variable is initialised, before the tests start, and ties the
// loader to the type Note. Unloadable gets none on purpose, which one of the error rows relies on.
const bool kNoteLoader = engine::AssetLoaders::Add(typeid(Note), LoadNote);

class Reader : public engine::Component {
  HR_COMPONENT(Reader)
  Ref<Note> note;
  std::vector<Ref<Note>> more;
  Ref<Unloadable> other;
  template <class V>
  void Reflect(V& v) {
    // These strings are the JSON member names the scenes use, and the same list drives both
    // reading and writing the fields.
    v("note", note);
    v("more", more);
    v("other", other);
  }
};
HR_REGISTER_COMPONENT(Reader, "TestAssetReader")

class Catalogue : public engine::DataAsset {
 public:
  Ref<Note> intro;
  template <class V>
  void Reflect(V& v) {
    v("intro", intro);
  }
};

class AssetReferences : public ::testing::Test {
 protected:
  void SetUp() override {
    // The map and the counter outlive a single test, so they are reset here; otherwise a note
    // cached earlier would make the load count depend on test order.
    gNotes.clear();
    gLoads = 0;
    scene.assets().Write("notes/hello.txt", "hello");
  }
  void TearDown() override { gNotes.clear(); }
  testing_support::SceneFixture scene;
};

}  // namespace

// The file is named twice, in note and in the first element of more. Both must hold the same
// address after one load, while the null element stays in the list as an empty reference.
TEST_F(AssetReferences, FieldsNamingTheSameFileShareOneLoadedAsset) {
  scene.Load("S", R"({ "objects": [ { "name": "R", "components": [ { "type": "TestAssetReader",
      "note": { "asset": "notes/hello.txt" }, "more": [ { "asset": "notes/hello.txt" }, null ] } ] } ] })");
  auto* reader = scene.world().Find("R")->GetComponent<Reader>();
  ASSERT_TRUE(reader->note);
  EXPECT_EQ(reader->note->text, "hello");
  ASSERT_EQ(reader->more.size(), 2u);
  EXPECT_EQ(reader->more[0].get(), reader->note.get());
  EXPECT_FALSE(reader->more[1]);
  EXPECT_EQ(gLoads, 1);

  engine::JsonFieldWriter writer;
  reader->VisitFields(writer);
  EXPECT_EQ(writer.result()["note"], nlohmann::ordered_json({{"asset", "notes/hello.txt"}}))
      << "written back in the form it is read";
}

TEST_F(AssetReferences, ConfigAssetsNameFilesTheSameWay) {
  // The asset is asked for as "Catalogue", without the resources folder or the .json ending under
  // which it is written.
  scene.assets().Write("resources/Catalogue.json",
                       R"({ "intro": { "asset": "notes/hello.txt" } })");
  auto* catalogue = engine::Resources::Load<Catalogue>("Catalogue");
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(catalogue->intro);
  EXPECT_EQ(catalogue->intro->text, "hello");
}

TEST_F(AssetReferences, MistakesNameTheFileThePathAndTheProblem) {
  struct Case {
    const char* field;
    const char* message;
  };
  // The rows fail at different stages: the loader finds no file, the path is not a string, the
  // field's type has no loader, and the object has no known key.
  const Case cases[] = {
      {R"("note": { "asset": "notes/missing.txt" })",
       "scenes/Bad.json: /objects/0/components/0/note: no file 'notes/missing.txt' in the assets"},
      {R"("note": { "asset": 3 })",
       "scenes/Bad.json: /objects/0/components/0/note: expected {\"asset\": \"path\"}"},
      {R"("other": { "asset": "notes/hello.txt" })",
       "scenes/Bad.json: /objects/0/components/0/other: a Unloadable cannot be loaded from a file"},
      {R"("note": { "file": "notes/hello.txt" })",
       "scenes/Bad.json: /objects/0/components/0/note: expected an object path, {\"prefab\": "
       "\"Name\"}, {\"asset\": \"path\"}"},
  };
  // Each field is spliced into the same single-object scene, so every message places the problem
  // under /objects/0/components/0.
  for (const Case& c : cases) {
    const std::string json = std::string(R"({ "objects": [ { "name": "R", "components": [
        { "type": "TestAssetReader", )") +
                             c.field + "} ] } ] }";
    try {
      scene.Load("Bad", json);
      // Records the failure without leaving the loop, so the remaining rows are still tried.
      ADD_FAILURE() << "no error for " << c.field;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << "\nexpected: " << c.message;
    }
  }
}
