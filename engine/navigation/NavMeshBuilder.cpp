/*
 * Turns a list of boxes and triangle meshes into one Detour tile, in stages that feed one another;
 * a stage that fails gives a reason and ends the bake. Sources are merged into a single triangle
 * list, and those that are not walkable also leave a volume to cut out. The triangles become
 * voxels, which are filtered, carved and shrunk by the agent's radius, and what remains is traced
 * into polygons with a height detail. The caller's result is written last, so a failed bake leaves
 * it untouched.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Strings.h"

// Sections: geometry gathering, the voxel stage, the polygon stage, the Detour mesh, the entry point.

namespace engine {

// Detour makes the mesh with its own allocator, so it goes back through dtFreeNavMesh and not
// delete.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// A grid larger than this is almost surely a cell size chosen too small for the level.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

// The sources merged, in the flat layout Recast reads: three floats per vertex, three indices and
// one area per triangle. areas.size() has to stay equal to tris.size() / 3.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// The volume an obstacle carves out: its footprint seen from above, between two heights.
struct Carve {
    std::vector<float> footprint;  // x, y, z per corner; y is not read
    float ymin;
    float ymax;
};

// One overload per Recast type, so RecastPtr picks the matching free function and an early return
// releases whatever was built so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// ---------------------------------------------------------------- geometry

float Cross2(const Vector3& o, const Vector3& a, const Vector3& b) {
    // Twice the signed area of o, a, b in the x-z plane: above 0 for a turn from +x towards +z, 0
    // when the three lie on a line. Height plays no part.
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Convex hull of the points seen from above (monotone chain).
std::vector<Vector3> FootprintHull(std::vector<Vector3> points) {
    // Both passes below rely on this order: by x, then by z.
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Also keeps points.size() - 1 further down from wrapping round on an empty list.
    if (points.size() < 3) return {};
    std::vector<Vector3> hull(points.size() * 2);
    size_t k = 0;
    // First half, from the lowest x to the highest. A middle point that makes the turn straight or
    // the wrong way is popped, so duplicates and points along an edge drop out too.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // Second half, back to the start. lower keeps the popping out of the finished first half: with
    // 3 points kept there it is 4, so only points added on the way back can go.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The way back ends on the starting point, so the last entry repeats the first and is dropped.
    // For three points in a line k is 3 here, two entries remain, and the result is empty.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull.size() >= 3 ? hull : std::vector<Vector3>{};
}

// Turns one obstacle's points into a volume to carve: a box standing from 0 to 2 with a climb of
// 0.4 is carved from -0.4 to 2.
void AddCarve(const std::vector<Vector3>& points, float climb, std::vector<Carve>& carves) {
    std::vector<Vector3> hull = FootprintHull(points);
    if (hull.empty()) return;  // no footprint: a flat upright sheet, rasterized as a wall anyway
    // points[0] exists, since a hull takes at least three points. The heights come from all the
    // points, because the hull drops points by x and z alone.
    Carve c{{}, points[0].y, points[0].y};
    for (const Vector3& p : points) {
        c.ymin = std::min(c.ymin, p.y);
        c.ymax = std::max(c.ymax, p.y);
    }
    // Reach down by a step, so the floor an obstacle stands on goes too.
    c.ymin -= climb;
    for (const Vector3& p : hull) c.footprint.insert(c.footprint.end(), {p.x, p.y, p.z});
    carves.push_back(std::move(c));
}

bool CollectGeometry(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
                     Geometry& geometry, std::vector<Carve>& carves, std::string& error) {
    for (size_t i = 0; i < sources.size(); ++i) {
        const NavMeshBuildSource& source = sources[i];
        std::vector<Vector3> points;
        std::vector<int> indices;
        const char* why = "";
        if (!source.AppendTriangles(points, indices, why)) {
            error = StrCat("source ", i, ": ", why);
            return false;
        }
        // A source's indices count from its own first vertex, so they are shifted past the
        // vertices already gathered: after a source with 4 vertices, index 0 becomes 4. Both
        // offsets have to be read before anything is appended.
        const int base = static_cast<int>(geometry.verts.size() / 3);
        const int firstTri = static_cast<int>(geometry.tris.size() / 3);
        for (const Vector3& p : points) geometry.verts.insert(geometry.verts.end(), {p.x, p.y, p.z});
        for (int index : indices) geometry.tris.push_back(base + index);
        const int triCount = static_cast<int>(indices.size() / 3);
        // New triangles start as not walkable. Only the slope test below raises some of them, so
        // steep faces and obstacles stay blocked.
        geometry.areas.resize(geometry.areas.size() + triCount, RC_NULL_AREA);
        if (source.area == NavMeshBuildSource::kWalkable) {
            rcContext ctx(false);
            // Gets the whole vertex list, since the indices are already shifted, but only this
            // source's triangles and areas.
            rcMarkWalkableTriangles(&ctx, settings.agentMaxSlope, geometry.verts.data(),
                                    static_cast<int>(geometry.verts.size() / 3), &geometry.tris[firstTri * 3], triCount,
                                    &geometry.areas[firstTri]);
        } else {
            // Any area other than kWalkable ends up here. The obstacle's triangles stay in the
            // list as well, so it is both voxelized and carved.
            AddCarve(points, settings.agentMaxClimb, carves);
        }
    }
    // MakeConfig measures the bounds from the vertices, so it must not be reached without any.
    if (geometry.tris.empty()) {
        error = "no geometry: pass the level's floor and obstacles as sources";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- voxels

rcConfig MakeConfig(const NavMeshBuildSettings& s, const Geometry& geometry) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in cells, and the rounding goes the careful way: headroom and radius up, climb
    // down. With cells of 0.2, a radius of 0.5 becomes 3 cells and a climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // A length of 12 world units in cells: 48 at a cellSize of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // These areas are in cells, so their size on the ground follows cellSize: at 0.25, 64 cells
    // cover 4 square units and 400 cover 25.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // The most corners Detour takes per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(geometry.verts.data(), static_cast<int>(geometry.verts.size() / 3), cfg.bmin, cfg.bmax);
    // Room above the highest surface, so an agent standing on it has its headroom; and the grid
    // starts half a cell low, so surfaces at whole cells from the lowest point never straddle one.
    cfg.bmax[1] += s.agentHeight;
    // With a cellHeight of 0.2 and the lowest floor at 0, the grid starts at -0.1. The floor then
    // lies half a cell up and fills just the first cell, whose top is at 0.1.
    cfg.bmin[1] -= 0.5f * s.cellHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// The solid grid lives only inside this function; the compact field returned does not depend on
// it. A null result comes with error set.
RecastPtr<rcCompactHeightfield> Voxelize(rcContext& ctx, const rcConfig& cfg, const Geometry& geometry,
                                         const std::vector<Carve>& carves, std::string& error) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not allocate the voxel grid";
        return nullptr;
    }
    if (!rcRasterizeTriangles(&ctx, geometry.verts.data(), static_cast<int>(geometry.verts.size() / 3),
                              geometry.tris.data(), geometry.areas.data(), static_cast<int>(geometry.tris.size() / 3),
                              *solid, cfg.walkableClimb)) {
        error = "could not rasterize the sources";
        return nullptr;
    }
    // The filters change only the spans' areas and have to run before the compact field is built,
    // since that takes over walkable spans alone. This one makes a low step walkable when it is
    // within the climb of the walkable span below it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // Takes out spans next to a drop deeper than the climb, then spans with too little headroom.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "could not build the compact heightfield";
        return nullptr;
    }
    // Carve before eroding, so agents keep their radius from obstacles as they do from walls.
    for (const Carve& c : carves)
        rcMarkConvexPolyArea(&ctx, c.footprint.data(), static_cast<int>(c.footprint.size() / 3), c.ymin, c.ymax,
                             RC_NULL_AREA, *chf);
    // Pulls the edges in by the agent's radius, so the mesh covers where an agent's centre may be.
    // Passages narrower than about twice the radius disappear.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = "could not erode the walkable area";
        return nullptr;
    }
    return chf;
}

// ---------------------------------------------------------------- polygons

bool Polygonize(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, rcPolyMesh& pmesh,
                rcPolyMeshDetail& dmesh, std::string& error) {
    // Regions are grown from the distance field, so that comes first. The 0 is the border kept for
    // neighbouring tiles, and a single tile has none.
    if (!rcBuildDistanceField(&ctx, chf) || !rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not split the walkable area into regions";
        return false;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "could not trace the region outlines";
        return false;
    }
    // Vertex indices are 16 bits wide here, which is why a large level can fail and bigger cells
    // help.
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, pmesh)) {
        error = "could not build the polygons (a level this large needs a bigger cellSize)";
        return false;
    }
    // Recast counts an empty result as a success, so it has to be caught here.
    if (pmesh.npolys == 0) {
        error = "nothing is walkable: check the floor's area, its slope and the agent's size";
        return false;
    }
    // Reads heights from chf and adds vertices where the flat polygons stray too far from them, so
    // chf must still be alive.
    if (!rcBuildPolyMeshDetail(&ctx, pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, dmesh)) {
        error = "could not build the height detail";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- Detour

// Voxel tops sit up to a cell above the surface they were made from. With the grid started half a
// cell low (MakeConfig), lowering the whole mesh by half a cell puts flat surfaces at their own height.
void LowerByHalfACell(rcPolyMeshDetail& dmesh, float cellHeight, float bmin[3]) {
    // Detail vertices hold world heights, so each one is moved. A second call on the same mesh
    // would sink it by another half cell.
    for (int i = 0; i < dmesh.nverts; ++i) dmesh.verts[i * 3 + 1] -= 0.5f * cellHeight;
    bmin[1] -= 0.5f * cellHeight;  // the polygons' corners are counted in cells from here
}

bool CreateDetourMesh(rcPolyMesh& pmesh, rcPolyMeshDetail& dmesh, const NavMeshBuildSettings& s, BakedNavMesh& out,
                      std::string& error) {
    // Every walkable polygon gets the one flag the default query filter accepts.
    std::vector<unsigned short> flags(pmesh.npolys, 0);
    for (int i = 0; i < pmesh.npolys; ++i)
        if (pmesh.areas[i] != RC_NULL_AREA) flags[i] = 1;
    dtNavMeshCreateParams params{};
    // params only borrows these arrays. flags, pmesh and dmesh have to stay alive until
    // dtCreateNavMeshData has copied them into data.
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = flags.data();
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    // In world units, unlike the cell counts in rcConfig.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // Copied before the lowering, which changes params.bmin and leaves pmesh.bmin alone. The
    // detail heights are changed in place, so params.detailVerts sees them.
    std::copy(pmesh.bmin, pmesh.bmin + 3, params.bmin);
    std::copy(pmesh.bmax, pmesh.bmax + 3, params.bmax);
    LowerByHalfACell(dmesh, pmesh.ch, params.bmin);
    params.cs = pmesh.cs;
    params.ch = pmesh.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "could not pack the navigation mesh (too many vertices for one tile?)";
        return false;
    }
    NavMeshHandle mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands data over to the mesh once init succeeds; when it fails, data is
    // freed here.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "could not initialise the navigation mesh";
        return false;
    }
    out.mesh = std::move(mesh);
    // The lower bound is the lowered one. The upper bound includes the headroom from MakeConfig,
    // so the box is taller than the surfaces in it.
    out.boundsMin = {params.bmin[0], params.bmin[1], params.bmin[2]};
    out.boundsMax = {pmesh.bmax[0], pmesh.bmax[1], pmesh.bmax[2]};
    return true;
}

}  // namespace

// ---------------------------------------------------------------- entry

std::string NavMeshBuilder::CheckSettings(const NavMeshBuildSettings& s) {
    // Written as !(x > 0) so that NaN fails too. MakeConfig divides by both sizes.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cellSize and cellHeight must be above 0";
    if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentMaxClimb >= 0.0f))
        return "agentRadius and agentMaxClimb must be 0 or more and agentHeight above 0";
    if (!(s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f)) return "agentMaxSlope must be between 0 and 90 degrees";
    return {};
}

bool NavMeshBuilder::Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
                           BakedNavMesh& out, std::string& error) {
    error = CheckSettings(settings);
    if (!error.empty()) return false;
    Geometry geometry;
    std::vector<Carve> carves;
    if (!CollectGeometry(sources, settings, geometry, carves, error)) return false;
    rcConfig cfg = MakeConfig(settings, geometry);
    // Checked before any voxel is allocated. The product is taken as long long because 50000 by
    // 50000 cells would overflow an int.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        error = StrCat("the level is ", cfg.width, " by ", cfg.height, " cells: raise cellSize");
        return false;
    }
    rcContext ctx(false);
    RecastPtr<rcCompactHeightfield> chf = Voxelize(ctx, cfg, geometry, carves, error);
    if (!chf) return false;
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!pmesh || !dmesh) {
        error = "out of memory";
        return false;
    }
    if (!Polygonize(ctx, cfg, *chf, *pmesh, *dmesh, error)) return false;
    return CreateDetourMesh(*pmesh, *dmesh, settings, out, error);
}

}  // namespace engine
