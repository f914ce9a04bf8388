#include "platform/navigation/TiledNavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

namespace engine {

namespace {

/// Floors stacked over one spot of the level (layers of hex tiles, a bridge over a path).
constexpr int kMaxLayersPerTile = 12;
/// An obstacle touches at most 8 tile layers and the tile cache rebuilds at most 64 tiles per
/// round of requests: obstacles go in batches of 8 so that none is dropped.
constexpr int kObstaclesPerBatch = 8;
constexpr unsigned short kWalkableFlag = 1;

/// Tiles are kept uncompressed: memory is cheap next to the time compression would cost.
struct CopyCompressor final : public dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                      unsigned char* buffer, const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

/// Every polygon the tile cache makes is walkable; the default query filter wants a flag.
struct WalkableFlags final : public dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* areas,
               unsigned short* flags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      areas[i] = 0;
      flags[i] = kWalkableFlag;
    }
  }
};

int NextPowerOfTwo(unsigned v) {
  unsigned p = 1;
  while (p < v)
    p <<= 1;
  return static_cast<int>(p);
}

int Log2(unsigned v) {
  int r = 0;
  while (v > 1) {
    v >>= 1;
    ++r;
  }
  return r;
}

}  // namespace

struct TiledNavMesh::Support {
  dtTileCacheAlloc alloc;
  CopyCompressor compressor;
  WalkableFlags flags;
  dtQueryFilter filter;
};

void NavMeshGeometry::EndPiece(size_t firstIndex) {
  Piece piece;
  piece.firstTriangle = static_cast<int>(firstIndex / 3);
  piece.triangleCount = static_cast<int>((triangles.size() - firstIndex) / 3);
  if (piece.triangleCount == 0) return;
  piece.min = piece.max = vertices[static_cast<size_t>(triangles[firstIndex])];
  for (size_t i = firstIndex; i < triangles.size(); ++i) {
    const Vec3& v = vertices[static_cast<size_t>(triangles[i])];
    piece.min = glm::min(piece.min, v);
    piece.max = glm::max(piece.max, v);
  }
  pieces.push_back(piece);
}

TiledNavMesh::~TiledNavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeTileCache(tileCache_);
  dtFreeNavMesh(navMesh_);
}

double TiledNavMesh::TileSlotsNeeded(const Vec3& min, const Vec3& max,
                                     const NavMeshSettings::Values& settings) {
  const double tile = static_cast<double>(settings.tileSize) * settings.cellSize;
  const double across = std::ceil((static_cast<double>(max.x) - min.x) / tile);
  const double along = std::ceil((static_cast<double>(max.z) - min.z) / tile);
  const double slots = std::max(across, 1.0) * std::max(along, 1.0) * kMaxLayersPerTile;
  return std::isfinite(slots) ? slots : std::numeric_limits<double>::infinity();
}

namespace {

/// The box the bake covers: every piece, from a cell below the lowest floor to an agent's height
/// over the highest one.
void BakeBounds(const NavMeshGeometry& geometry, const NavMeshSettings::Values& settings, Vec3& min,
                Vec3& max) {
  const float ch = settings.cellHeight;
  min = geometry.pieces[0].min;
  max = geometry.pieces[0].max;
  for (const auto& p : geometry.pieces) {
    min = glm::min(min, p.min);
    max = glm::max(max, p.max);
  }
  // Heights are sampled from a multiple of the cell height, so that floors at such heights
  // (0, 0.5, 1...) come out exact rather than a cell high.
  min.y = std::floor(min.y / ch) * ch - ch;
  max.y += settings.agentHeight + ch;
}

/// Recast's settings for one tile of the bake, in cells.
rcConfig TileConfig(const NavMeshSettings::Values& settings) {
  const float cs = settings.cellSize, ch = settings.cellHeight;
  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = settings.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = settings.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = settings.tileSize + cfg.borderSize * 2;
  cfg.height = settings.tileSize + cfg.borderSize * 2;
  return cfg;
}

/// The tile cache over tiles tile columns from origin; null (logged) if it cannot be set up.
dtTileCache* MakeTileCache(const rcConfig& cfg, const NavMeshSettings::Values& settings,
                           const Vec3& origin, int tiles, int obstacleSlots,
                           dtTileCacheAlloc* alloc, dtTileCacheCompressor* compressor,
                           dtTileCacheMeshProcess* process) {
  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, &origin.x);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  tcp.walkableHeight = settings.agentHeight;
  tcp.walkableRadius = settings.agentRadius;
  tcp.walkableClimb = settings.agentClimb;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = tiles * kMaxLayersPerTile;
  tcp.maxObstacles = std::clamp(obstacleSlots, 1, TiledNavMesh::kMaxObstacles);
  dtTileCache* cache = dtAllocTileCache();
  if (dtStatusFailed(cache->init(&tcp, alloc, compressor, process))) {
    Log::Error("NavMesh: the tile cache could not be set up");
    dtFreeTileCache(cache);
    return nullptr;
  }
  return cache;
}

/// The navmesh the tile cache fills, with room for every tile layer; false (logged) on failure.
bool InitNavMesh(dtNavMesh* navMesh, const rcConfig& cfg, const Vec3& origin, int tiles) {
  const int tileBits = std::min(
      Log2(static_cast<unsigned>(NextPowerOfTwo(static_cast<unsigned>(tiles * kMaxLayersPerTile)))),
      14);
  dtNavMeshParams params{};
  dtVcopy(params.orig, &origin.x);
  params.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
  params.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  return !dtStatusFailed(navMesh->init(&params));
}

/// Rasterises the pieces over tile (tx, ty) and cuts the walkable spans into layers; null if no
/// piece lies over the tile. The caller frees the result.
rcHeightfieldLayerSet* BuildTileLayers(rcContext& ctx, const rcConfig& cfg,
                                       const NavMeshGeometry& geometry,
                                       const std::vector<unsigned char>& areas, const Vec3& min,
                                       const Vec3& max, int tx, int ty) {
  const float cs = cfg.cs;
  const int ts = cfg.tileSize;
  rcConfig tcfg = cfg;
  const float border = static_cast<float>(cfg.borderSize) * cs;
  tcfg.bmin[0] = min.x + static_cast<float>(tx * ts) * cs - border;
  tcfg.bmin[1] = min.y;
  tcfg.bmin[2] = min.z + static_cast<float>(ty * ts) * cs - border;
  tcfg.bmax[0] = min.x + static_cast<float>((tx + 1) * ts) * cs + border;
  tcfg.bmax[1] = max.y;
  tcfg.bmax[2] = min.z + static_cast<float>((ty + 1) * ts) * cs + border;

  const int vertexCount = static_cast<int>(geometry.vertices.size());
  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, cs, cfg.ch);
  bool any = false;
  for (const auto& p : geometry.pieces) {
    if (p.max.x < tcfg.bmin[0] || p.min.x > tcfg.bmax[0] || p.max.z < tcfg.bmin[2] ||
        p.min.z > tcfg.bmax[2]) {
      continue;
    }
    any = true;
    rcRasterizeTriangles(
        &ctx, &geometry.vertices[0].x, vertexCount, geometry.triangles.data() + 3 * p.firstTriangle,
        areas.data() + p.firstTriangle, p.triangleCount, *solid, cfg.walkableClimb);
  }
  if (!any) {
    rcFreeHeightField(solid);
    return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
  rcFreeHeightField(solid);
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
  rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers);
  rcFreeCompactHeightfield(chf);
  return layers;
}

/// Threads that sample the tiles of one bake, at most.
constexpr unsigned kSamplingThreads = 4;
/// Tiles each sampling thread is worth starting for: a small surface is sampled on the calling
/// thread alone, since starting and joining threads would cost more than they save (and a
/// stream of small bakes, as content checks make, would churn threads for nothing).
constexpr int kTilesPerSamplingThread = 16;

/// The layers of every tile, row by row (null where no piece lies), sampled by up to
/// kSamplingThreads threads that take the next tile as they finish one.
std::vector<rcHeightfieldLayerSet*> SampleTiles(const rcConfig& cfg,
                                                const NavMeshGeometry& geometry,
                                                const std::vector<unsigned char>& areas,
                                                const Vec3& min, const Vec3& max, int tilesW,
                                                int tilesH) {
  const int count = tilesW * tilesH;
  std::vector<rcHeightfieldLayerSet*> layers(static_cast<size_t>(count), nullptr);
  std::atomic<int> next{0};
  std::mutex failedMutex;
  std::exception_ptr failed;
  auto sample = [&] {
    try {
      rcContext ctx(false);
      for (int i = next++; i < count; i = next++) {
        layers[static_cast<size_t>(i)] =
            BuildTileLayers(ctx, cfg, geometry, areas, min, max, i % tilesW, i / tilesW);
      }
    } catch (...) {
      next = count;  // the others stop at their next tile
      std::lock_guard<std::mutex> lock(failedMutex);
      if (!failed) failed = std::current_exception();
    }
  };
  const unsigned helpers =
      std::min({std::max(std::thread::hardware_concurrency(), 1u), kSamplingThreads,
                static_cast<unsigned>(std::max(count / kTilesPerSamplingThread, 1))}) -
      1;
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers; ++i) {
    try {
      threads.emplace_back(sample);
    } catch (const std::system_error&) {
      break;  // no more threads to be had (a process limit): fewer threads sample
    }
  }
  sample();
  for (auto& t : threads)
    t.join();
  if (failed) {
    for (rcHeightfieldLayerSet* l : layers)
      rcFreeHeightfieldLayerSet(l);
    std::rethrow_exception(failed);
  }
  return layers;
}

using Blob = std::vector<unsigned char>;

/// Hands the layers of tile (tx, ty) to the tile cache (at most kMaxLayersPerTile of them) and
/// keeps a copy of each one the cache took in kept.
void AddTileLayers(const rcHeightfieldLayerSet& layers, int tx, int ty, dtTileCache* cache,
                   dtTileCacheCompressor* compressor, std::vector<Blob>& kept) {
  for (int i = 0; i < std::min(layers.nlayers, kMaxLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = layers.layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(compressor, &header, layer.heights, layer.areas,
                                             layer.cons, &data, &size))) {
      continue;
    }
    Blob copy(data, data + size);
    if (dtStatusFailed(cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      continue;
    }
    kept.push_back(std::move(copy));
  }
}

/// A finished bake kept for the rest of the process: the geometry and settings it was baked
/// from (compared whole, so that a changed scene never gets another's tiles), the tile cache's
/// layers in the order they were added and the navmesh's tiles in slot order.
struct KeptBake {
  uint64_t hash = 0;
  NavMeshSettings::Values settings;
  NavMeshGeometry geometry;
  std::vector<Blob> layers;
  std::vector<Blob> tiles;
  size_t bytes = 0;
};

/// Kept bakes stop growing past this many bytes: the oldest go first.
constexpr size_t kKeptBakesBudget = 48u << 20;

struct KeptBakes {
  std::mutex mutex;
  std::deque<std::shared_ptr<const KeptBake>> bakes;
  size_t bytes = 0;
  int reused = 0;
};

KeptBakes& Kept() {
  static KeptBakes kept;
  return kept;
}

uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    h ^= bytes[i];
    h *= 1099511628211ull;
  }
  return h;
}

bool SameSettings(const NavMeshSettings::Values& a, const NavMeshSettings::Values& b) {
  return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight &&
         a.agentClimb == b.agentClimb && a.agentSlope == b.agentSlope && a.cellSize == b.cellSize &&
         a.cellHeight == b.cellHeight && a.tileSize == b.tileSize;
}

uint64_t HashBake(const NavMeshGeometry& g, const NavMeshSettings::Values& s) {
  uint64_t h = 14695981039346656037ull;
  const float values[] = {s.agentRadius,
                          s.agentHeight,
                          s.agentClimb,
                          s.agentSlope,
                          s.cellSize,
                          s.cellHeight,
                          static_cast<float>(s.tileSize)};
  h = HashBytes(h, values, sizeof values);
  h = HashBytes(h, g.vertices.data(), g.vertices.size() * sizeof(Vec3));
  h = HashBytes(h, g.triangles.data(), g.triangles.size() * sizeof(int));
  for (const auto& p : g.pieces) {
    const float box[] = {p.min.x, p.min.y, p.min.z, p.max.x, p.max.y, p.max.z};
    h = HashBytes(h, &p.firstTriangle, sizeof p.firstTriangle);
    h = HashBytes(h, &p.triangleCount, sizeof p.triangleCount);
    h = HashBytes(h, box, sizeof box);
  }
  return h;
}

/// Bit for bit the same triangles in the same pieces.
bool SameGeometry(const NavMeshGeometry& a, const NavMeshGeometry& b) {
  if (a.vertices.size() != b.vertices.size() || a.triangles != b.triangles ||
      a.pieces.size() != b.pieces.size()) {
    return false;
  }
  if (std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vec3)) != 0) {
    return false;
  }
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    const auto &p = a.pieces[i], &q = b.pieces[i];
    if (p.firstTriangle != q.firstTriangle || p.triangleCount != q.triangleCount ||
        std::memcmp(&p.min, &q.min, sizeof(Vec3)) != 0 ||
        std::memcmp(&p.max, &q.max, sizeof(Vec3)) != 0) {
      return false;
    }
  }
  return true;
}

std::shared_ptr<const KeptBake> FindKept(uint64_t hash, const NavMeshGeometry& geometry,
                                         const NavMeshSettings::Values& settings) {
  KeptBakes& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  for (const auto& bake : kept.bakes) {
    if (bake->hash == hash && SameSettings(bake->settings, settings) &&
        SameGeometry(bake->geometry, geometry)) {
      ++kept.reused;
      return bake;
    }
  }
  return nullptr;
}

void Keep(std::shared_ptr<KeptBake> bake) {
  bake->bytes = bake->geometry.vertices.size() * sizeof(Vec3) +
                bake->geometry.triangles.size() * sizeof(int) +
                bake->geometry.pieces.size() * sizeof(NavMeshGeometry::Piece);
  for (const auto& b : bake->layers)
    bake->bytes += b.size();
  for (const auto& b : bake->tiles)
    bake->bytes += b.size();
  if (bake->bytes > kKeptBakesBudget) return;
  KeptBakes& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  kept.bytes += bake->bytes;
  kept.bakes.push_back(std::move(bake));
  while (kept.bytes > kKeptBakesBudget) {
    kept.bytes -= kept.bakes.front()->bytes;
    kept.bakes.pop_front();
  }
}

// Kept bakes on disk: a header (format, Detour's versions, the sizes of the raw parts), the
// hash, the settings, the geometry and the blobs, each list led by its length.

constexpr char kBakeMagic[8] = {'H', 'R', 'N', 'A', 'V', 'B', 'K', '1'};

struct BakeStore {
  std::mutex mutex;
  std::string directory;
};

BakeStore& Store() {
  static BakeStore store;
  return store;
}

std::filesystem::path BakeFile(const std::string& directory, uint64_t hash) {
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
  return std::filesystem::path(directory) / name;
}

/// What a file must begin with to be read at all: this format from this build's Detour, on a
/// machine with the same sizes of the raw parts.
std::vector<uint32_t> BakeHeader() {
  return {DT_NAVMESH_VERSION, DT_TILECACHE_VERSION, static_cast<uint32_t>(sizeof(Vec3)),
          static_cast<uint32_t>(sizeof(NavMeshGeometry::Piece)),
          static_cast<uint32_t>(sizeof(NavMeshSettings::Values))};
}

template <class T>
void WriteList(std::ostream& out, const std::vector<T>& list) {
  const uint64_t n = list.size();
  out.write(reinterpret_cast<const char*>(&n), sizeof n);
  out.write(reinterpret_cast<const char*>(list.data()),
            static_cast<std::streamsize>(n * sizeof(T)));
}

template <class T>
bool ReadList(std::istream& in, uint64_t left, std::vector<T>& list) {
  uint64_t n = 0;
  if (!in.read(reinterpret_cast<char*>(&n), sizeof n) || n > left / sizeof(T)) return false;
  list.resize(static_cast<size_t>(n));
  return static_cast<bool>(
      in.read(reinterpret_cast<char*>(list.data()), static_cast<std::streamsize>(n * sizeof(T))));
}

/// A check over the blobs, against a file damaged on disk.
uint64_t BlobsCheck(const KeptBake& bake) {
  uint64_t h = 14695981039346656037ull;
  for (const auto* list : {&bake.layers, &bake.tiles}) {
    for (const Blob& b : *list)
      h = HashBytes(h, b.data(), b.size());
  }
  return h;
}

void WriteBlobs(std::ostream& out, const std::vector<Blob>& blobs) {
  const uint64_t n = blobs.size();
  out.write(reinterpret_cast<const char*>(&n), sizeof n);
  for (const Blob& b : blobs)
    WriteList(out, b);
}

bool ReadBlobs(std::istream& in, uint64_t left, std::vector<Blob>& blobs) {
  uint64_t n = 0;
  if (!in.read(reinterpret_cast<char*>(&n), sizeof n) || n > left / sizeof(uint64_t)) return false;
  blobs.resize(static_cast<size_t>(n));
  for (Blob& b : blobs) {
    if (!ReadList(in, left, b) || b.empty()) return false;
  }
  return true;
}

/// Writes bake whole, so that a run reading the file (or another run writing it) never sees
/// half of it. A failure costs only the next bake.
void SaveBake(const std::string& directory, const KeptBake& bake) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  std::ostringstream out(std::ios::binary);
  out.write(kBakeMagic, sizeof kBakeMagic);
  WriteList(out, BakeHeader());
  out.write(reinterpret_cast<const char*>(&bake.hash), sizeof bake.hash);
  out.write(reinterpret_cast<const char*>(&bake.settings), sizeof bake.settings);
  WriteList(out, bake.geometry.vertices);
  WriteList(out, bake.geometry.triangles);
  WriteList(out, bake.geometry.pieces);
  WriteBlobs(out, bake.layers);
  WriteBlobs(out, bake.tiles);
  const uint64_t check = BlobsCheck(bake);
  out.write(reinterpret_cast<const char*>(&check), sizeof check);
  WriteFileAtomically(BakeFile(directory, bake.hash), out.str());
}

/// The bake of exactly this geometry under these settings from directory; null if there is
/// none, or the file is not one.
std::shared_ptr<KeptBake> LoadBake(const std::string& directory, uint64_t hash,
                                   const NavMeshGeometry& geometry,
                                   const NavMeshSettings::Values& settings) {
  const std::filesystem::path file = BakeFile(directory, hash);
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return nullptr;
  std::ifstream in(file, std::ios::binary);
  char magic[sizeof kBakeMagic] = {};
  std::vector<uint32_t> header;
  auto bake = std::make_shared<KeptBake>();
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kBakeMagic, sizeof magic) != 0 ||
      !ReadList(in, size, header) || header != BakeHeader() ||
      !in.read(reinterpret_cast<char*>(&bake->hash), sizeof bake->hash) ||
      !in.read(reinterpret_cast<char*>(&bake->settings), sizeof bake->settings) ||
      !ReadList(in, size, bake->geometry.vertices) ||
      !ReadList(in, size, bake->geometry.triangles) || !ReadList(in, size, bake->geometry.pieces)) {
    return nullptr;
  }
  if (bake->hash != hash || !SameSettings(bake->settings, settings) ||
      !SameGeometry(bake->geometry, geometry)) {
    return nullptr;
  }
  // A bake from disk is not kept in memory: its copy of the geometry has done its work.
  bake->geometry = NavMeshGeometry{};
  if (!ReadBlobs(in, size, bake->layers) || !ReadBlobs(in, size, bake->tiles)) return nullptr;
  uint64_t check = 0;
  if (!in.read(reinterpret_cast<char*>(&check), sizeof check) || check != BlobsCheck(*bake)) {
    return nullptr;
  }
  return bake;
}

/// A copy of blob in memory Detour frees itself.
unsigned char* DetourCopy(const Blob& blob) {
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.size()), DT_ALLOC_PERM));
  if (data) std::memcpy(data, blob.data(), blob.size());
  return data;
}

}  // namespace

std::unique_ptr<TiledNavMesh> TiledNavMesh::Bake(const NavMeshGeometry& geometry,
                                                 const NavMeshSettings::Values& settings,
                                                 int obstacleSlots) {
  if (geometry.pieces.empty()) return nullptr;
  Vec3 min{0.0f}, max{0.0f};
  BakeBounds(geometry, settings, min, max);
  const rcConfig cfg = TileConfig(settings);
  if (cfg.width > 255) {
    Log::Errorf("NavMesh: tiles of {} cells are too large for the tile cache", settings.tileSize);
    return nullptr;
  }
  if (!(TileSlotsNeeded(min, max, settings) <= kMaxTileSlots)) {
    Log::Error("NavMesh: the walkable surfaces are too large for the tile cache");
    return nullptr;
  }
  int gridW = 0, gridH = 0;
  rcCalcGridSize(&min.x, &max.x, cfg.cs, &gridW, &gridH);
  const int tilesW = (gridW + cfg.tileSize - 1) / cfg.tileSize;
  const int tilesH = (gridH + cfg.tileSize - 1) / cfg.tileSize;

  std::unique_ptr<TiledNavMesh> mesh(new TiledNavMesh());
  mesh->settings_ = settings;
  mesh->support_ = std::make_unique<Support>();
  Support& s = *mesh->support_;
  mesh->tileCache_ = MakeTileCache(cfg, settings, min, tilesW * tilesH, obstacleSlots, &s.alloc,
                                   &s.compressor, &s.flags);
  if (!mesh->tileCache_) return nullptr;
  mesh->navMesh_ = dtAllocNavMesh();
  mesh->query_ = dtAllocNavMeshQuery();
  if (!InitNavMesh(mesh->navMesh_, cfg, min, tilesW * tilesH) ||
      dtStatusFailed(mesh->query_->init(mesh->navMesh_, 4096))) {
    Log::Error("NavMesh: the navmesh could not be set up");
    return nullptr;
  }

  const uint64_t hash = HashBake(geometry, settings);
  std::string directory;
  {
    std::lock_guard<std::mutex> lock(Store().mutex);
    directory = Store().directory;
  }
  const auto addLayer = [&](const Blob& layer) {
    unsigned char* data = DetourCopy(layer);
    if (data && dtStatusFailed(mesh->tileCache_->addTile(data, static_cast<int>(layer.size()),
                                                         DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
    }
  };
  const auto addTile = [&](const Blob& tile) {
    unsigned char* data = DetourCopy(tile);
    if (data && dtStatusFailed(mesh->navMesh_->addTile(data, static_cast<int>(tile.size()),
                                                       DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
    }
  };
  if (std::shared_ptr<const KeptBake> kept = FindKept(hash, geometry, settings)) {
    for (const Blob& layer : kept->layers)
      addLayer(layer);
    for (const Blob& tile : kept->tiles)
      addTile(tile);
    s.filter.setIncludeFlags(kWalkableFlag);
    return mesh;
  }
  if (!directory.empty()) {
    if (std::shared_ptr<KeptBake> loaded = LoadBake(directory, hash, geometry, settings)) {
      {
        std::lock_guard<std::mutex> lock(Kept().mutex);
        ++Kept().reused;
      }
      // Each part goes as soon as Detour has its copy: the bake is never wholly twice in memory.
      for (Blob& layer : loaded->layers) {
        addLayer(layer);
        Blob().swap(layer);
      }
      for (Blob& tile : loaded->tiles) {
        addTile(tile);
        Blob().swap(tile);
      }
      s.filter.setIncludeFlags(kWalkableFlag);
      return mesh;
    }
  }

  auto bake = std::make_shared<KeptBake>();
  bake->hash = hash;
  bake->settings = settings;
  bake->geometry = geometry;
  // Which triangles are walkable, once for the whole level.
  rcContext ctx(false);
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &geometry.vertices[0].x,
                          static_cast<int>(geometry.vertices.size()), geometry.triangles.data(),
                          triangleCount, areas.data());
  // Sampling the tiles is most of a bake and each tile reads only the geometry: a few threads
  // sample them, and the layers go to the tile cache in tile order, as one thread would.
  const std::vector<rcHeightfieldLayerSet*> layers =
      SampleTiles(cfg, geometry, areas, min, max, tilesW, tilesH);
  for (int ty = 0; ty < tilesH; ++ty) {
    for (int tx = 0; tx < tilesW; ++tx) {
      rcHeightfieldLayerSet* tile = layers[static_cast<size_t>(ty * tilesW + tx)];
      if (!tile) continue;
      AddTileLayers(*tile, tx, ty, mesh->tileCache_, &s.compressor, bake->layers);
      rcFreeHeightfieldLayerSet(tile);
      mesh->tileCache_->buildNavMeshTilesAt(tx, ty, mesh->navMesh_);
    }
  }
  // The navmesh's tiles in slot order: added again in that order to an empty navmesh, each
  // takes the same slot, so polygon references come out the same as in this bake.
  const dtNavMesh* nav = mesh->navMesh_;
  for (int i = 0; i < nav->getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav->getTile(i);
    if (tile && tile->header && tile->data) {
      bake->tiles.emplace_back(tile->data, tile->data + tile->dataSize);
    }
  }
  // With a directory the disk keeps the bakes, not the memory: a match plays each level
  // about once, and a level's bake held on would stay in memory through all the others.
  if (directory.empty()) {
    Keep(std::move(bake));
  } else {
    SaveBake(directory, *bake);
  }
  s.filter.setIncludeFlags(kWalkableFlag);
  return mesh;
}

int TiledNavMesh::bakesReused() {
  KeptBakes& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  return kept.reused;
}

void TiledNavMesh::SetBakeDirectory(const std::string& directory) {
  std::lock_guard<std::mutex> lock(Store().mutex);
  Store().directory = directory;
}

void TiledNavMesh::ForgetBakes() {
  KeptBakes& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  kept.bakes.clear();
  kept.bytes = 0;
}

int TiledNavMesh::tileCount() const {
  int count = 0;
  const dtNavMesh* nav = navMesh_;
  for (int i = 0; i < nav->getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav->getTile(i);
    if (tile && tile->header && tile->header->polyCount > 0) ++count;
  }
  return count;
}

Vec3 TiledNavMesh::searchExtents() const {
  const float across = std::max(2.0f, settings_.agentRadius * 4.0f);
  return {across, settings_.agentHeight, across};
}

template <class Request>
dtObstacleRef TiledNavMesh::Submit(Request request) {
  if (pendingRequests_ >= kObstaclesPerBatch) Flush();
  dtObstacleRef ref = 0;
  dtStatus status = request(&ref);
  if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    Flush();
    status = request(&ref);
  }
  if (dtStatusFailed(status)) {
    Log::Error("NavMesh: too many obstacles at once; one was not applied");
    return 0;
  }
  ++pendingRequests_;
  return ref;
}

// Obstacles are given in the heights of the level; the polygons they cut sit surfaceLift()
// higher. An obstacle also cuts a surface within one cell height of its top or bottom, so that
// a tile's own obstacle, flush with its top face, cuts it.

dtObstacleRef TiledNavMesh::AddCylinder(const Vec3& base, float radius, float height) {
  const float r = radius + settings_.agentRadius;
  const Vec3 bottom = base + Vec3(0.0f, surfaceLift() - settings_.cellHeight, 0.0f);
  const float h = height + 2.0f * settings_.cellHeight;
  return Submit([&](dtObstacleRef* ref) { return tileCache_->addObstacle(&bottom.x, r, h, ref); });
}

dtObstacleRef TiledNavMesh::AddBox(const Vec3& centre, const Vec3& halfExtents, float yawDegrees) {
  const Vec3 half =
      halfExtents + Vec3(settings_.agentRadius, settings_.cellHeight, settings_.agentRadius);
  const Vec3 middle = centre + Vec3(0.0f, surfaceLift(), 0.0f);
  const float yaw = glm::radians(yawDegrees);
  return Submit(
      [&](dtObstacleRef* ref) { return tileCache_->addBoxObstacle(&middle.x, &half.x, yaw, ref); });
}

void TiledNavMesh::Remove(dtObstacleRef ref) {
  if (!ref) return;
  Submit([&](dtObstacleRef*) { return tileCache_->removeObstacle(ref); });
}

void TiledNavMesh::Flush() {
  if (pendingRequests_ == 0) return;
  bool upToDate = false;
  for (int i = 0; i < 100000 && !upToDate; ++i)
    tileCache_->update(0.0f, navMesh_, &upToDate);
  pendingRequests_ = 0;
}

bool TiledNavMesh::NearestPoint(const Vec3& p, Vec3* point, dtPolyRef* poly) const {
  return NearestPoint(p, searchExtents(), point, poly);
}

bool TiledNavMesh::NearestPoint(const Vec3& p, const Vec3& extents, Vec3* point,
                                dtPolyRef* poly) const {
  dtPolyRef ref = 0;
  Vec3 nearest = p;
  query_->findNearestPoly(&p.x, &extents.x, &support_->filter, &ref, &nearest.x);
  if (!ref) return false;
  if (point) *point = nearest;
  if (poly) *poly = ref;
  return true;
}

}  // namespace engine
