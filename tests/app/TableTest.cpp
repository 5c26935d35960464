/*
 * Checks that Table, whose positions start at 1, keeps count and records in step and throws
 * KvError when it is read or grown outside its limits.
 */
#include <gtest/gtest.h>

#include "app/ModelTables.h"

TEST(TableTest, StorageFollowsTheCountThroughAppendAndDelete) {
    Table<BodyRecord> t;
    EXPECT_EQ(t.Count(), 0);
    EXPECT_THROW(t[1], KvError);
    t.Append({5, "A", 0, "", 1});
    t.Append({6, "B", 0, "", 1});
    // Closes the gap, so "B" moves from position 2 to 1.
    t.Delete(1);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t[1].Name, "B");
    t.Delete(1);
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Storage1().Name, "");  // emptied table keeps one blank record
    EXPECT_EQ(t.Append({7, "C", 0, "", 1}), 1);
    EXPECT_EQ(t[1].Number, 7);
}

TEST(TableTest, FullTableRefusesAppendAndKeepsItsRecords) {
    Table<int> t;
    t.Resize(kMaxTableCount);
    // Marks the last record, to show that the refused Append leaves it alone.
    t[kMaxTableCount] = 42;
    EXPECT_THROW(t.Append(1), KvError);
    EXPECT_EQ(t.Count(), kMaxTableCount);
    EXPECT_EQ(t[kMaxTableCount], 42);
    EXPECT_THROW(t.Insert(1, 0), KvError);
}
