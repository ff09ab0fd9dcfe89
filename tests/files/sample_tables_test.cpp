// The conversion tables shipped in the demo start directory: every factor
// against the size of its units from the definitions, typed here
// independently of the tables, and every pair reciprocal and consistent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "storage/conversion_table.h"

namespace korvane {
namespace {

// The tests load each table named in UNIT_SIZES from the demo directory and compare its factors
// with quotients of the sizes typed here. One test checks factors against those sizes, the next
// checks the factors against one another, and the last goes the other way, from the files on disk
// to UNIT_SIZES, so that a new table cannot be added without sizes. The keys of UNIT_SIZES are
// therefore file names without .CNV, and its inner keys must match the unit names in the files.
const std::string TABLES = std::string(KORVANE_TEST_DATA) + "/../../share/demo/CNV/";

// The size of each unit in its table's base unit.
const std::map<std::string, std::map<std::string, double>> UNIT_SIZES = {
    {"LENGTH",
     {{"M", 1},
      {"CM", 0.01},
      {"MM", 0.001},
      {"KM", 1000},
      {"IN", 0.0254},
      {"FT", 0.3048},
      {"YD", 0.9144},
      {"MI", 1609.344},
      {"NMI", 1852}}},
    {"MASS",
     {{"KG", 1},
      {"G", 0.001},
      {"MG", 1e-6},
      {"T", 1000},
      {"OZ", 0.028349523125},
      {"LB", 0.45359237},
      {"ST", 6.35029318},
      {"TON", 907.18474},
      {"LTON", 1016.0469088}}},
    {"VOLUME",
     {{"L", 1},
      {"ML", 0.001},
      {"M3", 1000},
      {"GAL", 3.785411784},
      {"QT", 0.946352946},
      {"PT", 0.473176473},
      {"FLOZ", 0.0295735295625},
      {"IGAL", 4.54609},
      {"FT3", 28.316846592}}},
    {"AREA",
     {{"M2", 1},
      {"CM2", 1e-4},
      {"KM2", 1e6},
      {"HA", 1e4},
      {"IN2", 0.00064516},
      {"FT2", 0.09290304},
      {"YD2", 0.83612736},
      {"ACRE", 4046.8564224},
      {"MI2", 2589988.110336}}},
    {"PRESSURE",
     {{"PA", 1},
      {"KPA", 1e3},
      {"MPA", 1e6},
      {"BAR", 1e5},
      {"MBAR", 100},
      {"ATM", 101325},
      {"PSI", 6894.757293168361},
      {"TORR", 133.32236842105263},
      {"MMHG", 133.322387415}}},
    {"ENERGY",
     {{"J", 1},
      {"KJ", 1e3},
      {"MJ", 1e6},
      {"CAL", 4.184},
      {"KCAL", 4184},
      {"WH", 3600},
      {"KWH", 3.6e6},
      {"BTU", 1055.05585262},
      {"EV", 1.602176634e-19}}},
    {"POWER",
     {{"W", 1},
      {"KW", 1e3},
      {"MW", 1e6},
      {"HP", 745.6998715822702},
      {"PS", 735.49875},
      {"BTU/H", 0.29307107017222222},
      {"KCAL/H", 1.1622222222222222},
      {"FTLBF/S", 1.3558179483314004}}},
    {"SPEED",
     {{"M/S", 1},
      {"KMH", 1 / 3.6},
      {"MPH", 0.44704},
      {"KN", 0.51444444444444444},
      {"FT/S", 0.3048},
      {"FT/MIN", 0.00508},
      {"CM/S", 0.01}}},
    {"TEMPDIFF", {{"K", 1}, {"DEGC", 1}, {"DEGF", 5.0 / 9}, {"DEGR", 5.0 / 9}}},
};

constexpr double TOLERANCE = 1e-12;  // relative: twelve significant digits at least

// The margin scales with want, not got: for want = 1000 a difference up to about 1e-9 passes. A
// want of 0 would accept only an exact 0.
bool close(double got, double want) { return std::fabs(got - want) <= TOLERANCE * std::fabs(want); }

ConversionTable load(const std::string& name) {
  ConversionTable t;
  std::FILE* f = std::fopen((TABLES + name + ".CNV").c_str(), "rb");
  EXPECT_NE(f, nullptr) << name;
  // EXPECT is used because ASSERT cannot return from a function with a result. The test is already
  // marked failed here, and the caller gets the table as constructed.
  if (!f) return t;
  EXPECT_TRUE(read_conversion_table(f, t)) << name;
  std::fclose(f);
  return t;
}

TEST(SampleTables, EveryFactorIsTheRatioOfTheUnitSizes) {
  for (const auto& [name, sizes] : UNIT_SIZES) {
    ConversionTable t = load(name);
    // Together with the name check below, the count catches a unit missing from the file as well
    // as one missing here.
    ASSERT_EQ(t.count, static_cast<int>(sizes.size())) << name;
    for (int i = 1; i <= t.count; ++i) {
      // Factors are numbered from 1 but names from 0, hence the i - 1.
      const std::string& from = t.names[static_cast<size_t>(i - 1)];
      // This must come before sizes.at, which would throw on an unknown name.
      ASSERT_TRUE(sizes.count(from)) << name << " has no size for " << from;
      for (int j = 1; j <= t.count; ++j) {
        const std::string& to = t.names[static_cast<size_t>(j - 1)];
        // The factor turns a value in unit i into unit j: IN to CM is 0.0254 / 0.01 = 2.54.
        EXPECT_TRUE(close(t.factor(i, j), sizes.at(from) / sizes.at(to)))
            << name << " " << from << " to " << to << ": " << t.factor(i, j);
      }
    }
  }
}

TEST(SampleTables, FactorsAreReciprocalAndConsistentThroughAThirdUnit) {
  for (const auto& [name, sizes] : UNIT_SIZES) {
    ConversionTable t = load(name);
    for (int i = 1; i <= t.count; ++i) {
      // The diagonal is compared exactly, without the tolerance.
      EXPECT_EQ(t.factor(i, i), 1) << name;
      for (int j = 1; j <= t.count; ++j) {
        EXPECT_TRUE(close(t.factor(i, j) * t.factor(j, i), 1)) << name << " " << i << " " << j;
        for (int k = 1; k <= t.count; ++k) {
          // Going through unit j must give the direct factor: IN to FT is 1/12, FT to YD is 1/3,
          // and their product is the 1/36 of IN to YD.
          EXPECT_TRUE(close(t.factor(i, j) * t.factor(j, k), t.factor(i, k))) << name << " " << i << j << k;
        }
      }
    }
  }
}

TEST(SampleTables, EveryShippedTableIsChecked) {
  for (const auto& entry : std::filesystem::directory_iterator(TABLES)) {
    if (entry.path().extension() != ".CNV") continue;
    EXPECT_TRUE(UNIT_SIZES.count(entry.path().stem().string())) << entry.path();
  }
}

}  // namespace
}  // namespace korvane
