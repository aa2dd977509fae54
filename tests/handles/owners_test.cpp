// The shared owners: each handle freed exactly once, whichever way it leaves
// its owner, and a selected object put back exactly once.
#include "handles/owners.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Checks that the owners free a handle, or put back a selected object, exactly once. Plain ints
// play the handles first, with a deleter that logs to g_freed, so the log shows both how often and
// in which order they were freed. The later tests use real GDI objects and ask GDI which are alive
// or selected.
std::vector<int> g_freed;
// Its address is a template argument of the owner type and it receives nothing but the handle, so
// the log it writes to has to be global.
void RecordFree(int handle) {
  g_freed.push_back(handle);
}
using Counted = handles::UniqueOwner<int, &RecordFree>;

class UniqueOwnerTest : public testing::Test {
 protected:
  void SetUp() override { g_freed.clear(); }
};

TEST_F(UniqueOwnerTest, FreedOnceOnDestructionAndNotAtAllWhenReleasedOrEmpty) {
  { Counted owner(7); }
  EXPECT_EQ(g_freed, std::vector<int>{7});
  int handedOver = 0;
  {
    Counted owner(8);
    handedOver = owner.release();
    EXPECT_FALSE(owner);
  }
  EXPECT_EQ(handedOver, 8);
  { Counted empty; }
  // Still only 7: neither the released 8 nor the empty owner reached the deleter.
  EXPECT_EQ(g_freed, std::vector<int>{7});
}

TEST_F(UniqueOwnerTest, MovingHandsTheHandleOnAndAssigningFreesWhatWasHeld) {
  {
    Counted first(1), second(2);
    Counted moved(std::move(first));
    EXPECT_EQ(moved.get(), 1);
    EXPECT_FALSE(first);
    second = std::move(moved);
    EXPECT_EQ(g_freed, std::vector<int>{2}) << "the assigned-to owner's handle goes at once";
    EXPECT_EQ(second.get(), 1);
    second = std::move(second);  // self-assignment keeps it
    EXPECT_EQ(second.get(), 1);
  }
  // Three owners go out of scope, but only second still holds a handle, so 1 is logged once, after
  // the 2 freed by the assignment.
  EXPECT_EQ(g_freed, (std::vector<int>{2, 1}));
}

TEST_F(UniqueOwnerTest, ResetFreesTheOldHandleButNeverTheOneItIsGivenAgain) {
  {
    Counted owner(3);
    // Freeing here would leave the owner holding a dead handle and free it a second time later.
    owner.reset(3);
    EXPECT_TRUE(g_freed.empty()) << "taking over the handle already held";
    owner.reset(4);
    EXPECT_EQ(g_freed, std::vector<int>{3});
    *owner.put() = 5;  // put() frees what is held before handing out the slot
    EXPECT_EQ(g_freed, (std::vector<int>{3, 4}));
    EXPECT_EQ(owner.get(), 5);
  }
  EXPECT_EQ(g_freed, (std::vector<int>{3, 4, 5}));
}

TEST(GdiOwners, BrushIsDeletedWithItsOwner) {
  HBRUSH raw = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
  { handles::UniqueBrush brush(raw); }
  // GetObjectType returns 0 for a handle that is no longer valid; the check before the scope shows
  // that it was a brush until then.
  EXPECT_EQ(GetObjectType(raw), 0u);
}

TEST(SelectedObjectTest, PutsThePreviousObjectBackOnceEvenWhenMoved) {
  handles::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
  handles::UniqueBitmap a(CreateCompatibleBitmap(dc.get(), 4, 4)), b(CreateCompatibleBitmap(dc.get(), 4, 4));
  ASSERT_TRUE(dc && a && b);
  // Keeps the bitmap the DC came with. It goes back in at the end, because a and b are destroyed
  // before dc, and a bitmap should not be deleted while selected.
  HGDIOBJ original = SelectObject(dc.get(), a.get());
  {
    handles::SelectedObject outer;
    {
      handles::SelectedObject inner(dc.get(), b.get());
      EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), b.get());
      outer = std::move(inner);
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), b.get()) << "the moved-from one puts nothing back";
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), a.get());
  {
    std::optional<handles::SelectedObject> moved;
    {
      handles::SelectedObject first(dc.get(), b.get());
      moved.emplace(std::move(first));
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), b.get()) << "moved out by construction";
    moved.reset();
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), a.get());
  }
  {
    // An owner that is given another selection first puts back what it displaced.
    handles::UniqueBitmap c(CreateCompatibleBitmap(dc.get(), 4, 4));
    handles::SelectedObject outer(dc.get(), b.get());
    handles::SelectedObject inner(dc.get(), c.get());
    // outer displaced a, and inner displaced b. The assignment first puts a back, then outer takes
    // over the duty to restore b.
    outer = std::move(inner);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), a.get());
  }
  // The scope above ended by putting b back, so a is selected again for the next check.
  SelectObject(dc.get(), a.get());
  {
    handles::SelectedObject nothing(dc.get(), nullptr);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), a.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), a.get()) << "nothing was selected, nothing put back";
  SelectObject(dc.get(), original);
}

}  // namespace
