/*
 * Turns boards of digit rows into level templates. LevelTemplates makes one prefab per board; its
 * builder, BuildLevel, lays the backdrop and panel, sets the zoom, adds the LinkObjects component,
 * and calls BuildObject for each cell that CellsOf finds. Cells, panel and zoom share
 * kBoardCentre, so they stay lined up if it is changed.
 */
#include "games/puzzle/link_objects/LinkObjectsLevels.h"

#include <algorithm>

#include "games/common/CameraZoom.h"
#include "games/common/LevelParts.h"
#include "games/puzzle/link_objects/LinkObjects.h"
#include "games/puzzle/link_objects/LinkableObject.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/ui/KeyboardFocus.h"

namespace mh::link_objects {

namespace {

constexpr Vec2 kBoardCentre{0, -0.6f};
// Against a spacing of 1.2 this leaves a gap of 0.18 between tiles.
constexpr float kTileSize = 1.02f;

struct GroupLook {
  Color tile;
  Color line;
  const char* icon;
};

// Groups 1 to 4: clearly different colours and pictures.
const GroupLook kLooks[] = {
    {Color::Hex(0xFF7675), Color::Hex(0xD63031), "emoji:🍎"},
    {Color::Hex(0xFFEAA7), Color::Hex(0xE1B12C), "emoji:🍋"},
    {Color::Hex(0x74B9FF), Color::Hex(0x0984E3), "emoji:🫐"},
    {Color::Hex(0x55EFC4), Color::Hex(0x00A383), "emoji:🍀"},
};

// Maps group 1 to index 0 and group 4 to index 3; higher digits wrap, so group 5 would look like
// group 1 while keeping its own objectID.
const GroupLook& LookOf(int group) { return kLooks[(group - 1 + 4) % 4]; }

// The collider is what the pointer's raycast meets, and it sits beside the LinkableObject because
// the game looks for that component on the object hit. Line is created before Icon so that it
// stays the first child.
void BuildObject(GameObject& root, const Cell& cell, int index) {
  GameObject& obj = level_parts::Child(root, "Object" + std::to_string(index), cell.position);
  const GroupLook& look = LookOf(cell.group);
  // The stroke's line is the object's first child.
  GameObject& lineObj = level_parts::Child(obj, "Line");
  auto* line = lineObj.AddComponent<LineRenderer>();
  line->SetWidth(0.24f);
  line->SetColor(look.line);
  line->sortingOrder = 6;
  auto& tile = level_parts::Draw(obj, "", {kTileSize, kTileSize}, 2, look.tile);
  tile.cornerRadius = 0.22f;
  level_parts::Draw(level_parts::Child(obj, "Icon"), look.icon, {0.66f, 0.66f}, 3);
  obj.AddComponent<BoxCollider>()->size = {kTileSize, kTileSize, 0.4f};
  obj.AddComponent<LinkableObject>()->objectID = cell.group;
  obj.AddComponent<KeyTarget>()->size = {kTileSize, kTileSize};
}

void BuildLevel(GameObject& root, const Board& board) {
  level_parts::Backdrop(root, "link_objects_bg");
  // The width comes from the first row, so a board needs at least one. Three columns give 3 * 1.2
  // + 0.4 = 4.
  const float w = static_cast<float>(board.rows.front().size()) * kCellSpacing + 0.4f;
  const float h = static_cast<float>(board.rows.size()) * kCellSpacing + 0.4f;
  auto& panel = level_parts::Draw(level_parts::Child(root, "Board", {kBoardCentre.x, kBoardCentre.y, 1}), "", {w, h}, 1,
                                  Color::Hex(0xFFFFFF, 0.25f));
  panel.cornerRadius = 0.4f;
  // A small board is brought closer, until it fills most of the screen's width (its tiles are
  // then a finger's size) or is twice its size.
  auto* zoom = root.AddComponent<CameraZoom>();
  // A 3 by 3 board gives 9.2 / 4 = 2.3, cut to 2; a 6 by 6 one gives 9.2 / 7.6, about 1.21.
  zoom->zoom = std::clamp(9.2f / std::max(w, h * 0.8f), 1.0f, 2.0f);
  zoom->centre = kBoardCentre;
  root.AddComponent<LinkObjects>();
  int index = 0;
  for (const Cell& cell : CellsOf(board)) BuildObject(root, cell, index++);
}

}  // namespace

// The middle of the grid falls on kBoardCentre. In a 3 by 3 board the top left cell lies at x = (0
// - 1) * 1.2 = -1.2 and y = -0.6 + (1 - 0) * 1.2 = 0.6. Each row is centred by its own length, so
// rows of unequal length could break the shared x that vertical links depend on.
std::vector<Cell> CellsOf(const Board& board) {
  std::vector<Cell> out;
  const float rows = static_cast<float>(board.rows.size());
  for (std::size_t r = 0; r < board.rows.size(); ++r) {
    const std::string& row = board.rows[r];
    const float cols = static_cast<float>(row.size());
    for (std::size_t c = 0; c < row.size(); ++c) {
      // A skipped character still takes up its column, so the cells after it keep their places.
      if (row[c] < '1' || row[c] > '9') continue;
      float x = kBoardCentre.x + (static_cast<float>(c) - (cols - 1) / 2) * kCellSpacing;
      float y = kBoardCentre.y + ((rows - 1) / 2 - static_cast<float>(r)) * kCellSpacing;
      out.push_back({row[c] - '0', {x, y, 0}});
    }
  }
  return out;
}

const std::vector<Board>& Boards() {
  // Each board has one group that a single stroke covers, from one of its two ends only;
  // the other groups branch, so no stroke takes in all of them.
  static const std::vector<Board> boards = {
      {"LinkObjects_01", {"11.", "1..", "11."}, "emoji:🔗"},
      {"LinkObjects_02", {".122", "1112", "1222"}, "emoji:🍎"},
      {"LinkObjects_03", {".111", "22.1", "2221", ".211"}, "emoji:🍋"},
      {"LinkObjects_04", {"22..", "2221", "2111", "22.1"}, "emoji:🫐"},
      {"LinkObjects_05", {".3.12", "33112", "23312", "22222"}, "emoji:🍀"},
      {"LinkObjects_06", {"33...", "33...", "33331", "3.211", "32221"}, "emoji:🧩"},
      {"LinkObjects_07", {"3333.", "323.1", "22111", "1211.", "1111."}, "emoji:✏️"},
      {"LinkObjects_08", {"44333", "4443.", "44111", "4411.", "4.12.", "44222"}, "emoji:🎯"},
      {"LinkObjects_09", {"44443", "11433", "11113", "12211", "22111", ".21.."}, "emoji:🏆"},
      {"LinkObjects_10", {".4..22", "44.32.", "143322", "112322", "1.2322", "1.2222"}, "emoji:👑"},
  };
  return boards;
}

std::vector<Prefab> LevelTemplates() {
  std::vector<Prefab> out;
  // The captured reference stays valid after this returns because the boards are a function
  // static.
  for (const Board& b : Boards()) out.emplace_back(b.name, [&b](GameObject& root) { BuildLevel(root, b); });
  return out;
}

std::vector<std::string> WinPictures() {
  std::vector<std::string> out;
  for (const Board& b : Boards()) out.emplace_back(b.winPicture);
  return out;
}

}  // namespace mh::link_objects
