// The exported getters and setters and the check of runnable parameters.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/MorvikDll.h"
#include "engine/Stanje.h"

namespace {

// Drives the exported setters and getters over the shared block Param, then the check that decides
// whether a set of parameters can run. The fixture puts the block back to its load-time state
// before a test, so a test may leave odd values behind. Integer accessors run from a table of
// setter and getter pairs; arrays and texts are read through pointers into the block's own
// storage. The last part is a table of parameter sets with expected verdicts, run once through the
// block and once as plain arguments.
class SuceljeTest : public testing::Test {
protected:
    void SetUp() override { VratiPocetnoStanje(); }
};

struct CijeliParametar {
    const char *ime;
    void (*postavi)(int32_t);
    int32_t (*vrati)();
};

// A new integer parameter needs one row here to be covered by the three table tests below.
const CijeliParametar CijeliParametri[] = {
    {"BrB", PostaviBrB, VratiBrB},
    {"BrMut", PostaviBrMut, VratiBrMut},
    {"BrVrsta", PostaviBrVrsta, VratiBrVrsta},
    {"Kako", PostaviKako, VratiKako},
    {"M", PostaviM, VratiM},
    {"MaxGen", PostaviMaxGen, VratiMaxGen},
    {"Nisp", PostaviNisp, VratiNisp},
    {"RbrFje", PostaviRbrFje, VratiRbrFje},
    {"Reprezent", PostaviReprezent, VratiReprezent},
    {"VPop", PostaviVPop, VratiVPop},
};

// Compares exactly: -0.0 passes as zero, NaN does not, and n of 0 or less gives true.
bool SveNule(const double *a, int n)
{
    for (int i = 0; i < n; ++i)
        if (a[i] != 0.0)
            return false;
    return true;
}

TEST_F(SuceljeTest, FreshStateIsEmptyWithNextOne)
{
    // Next is the one integer here whose load-time value is not 0, so it stays out of the table.
    EXPECT_EQ(VratiNext(), 1);
    for (const CijeliParametar &p : CijeliParametri)
        EXPECT_EQ(p.vrati(), 0) << p.ime;
    EXPECT_EQ(VratiDim(), 0);
    EXPECT_EQ(VratiBrToc(), 0);
    EXPECT_EQ(VratiMax(), 0);
    EXPECT_EQ(VratiMaxV(), 0.0);
    EXPECT_EQ(VratiRbrGen(), 0);
    EXPECT_STREQ(VratiImeDat(), "");
    EXPECT_STREQ(VratiIspForm(), "");
    EXPECT_STREQ(VratiMorvikIspis(), "");
    EXPECT_TRUE(SveNule(VratiDG(), 40));
    EXPECT_TRUE(SveNule(VratiGG(), 40));
    // 80 numbers, because each of the 40 points takes two slots, x then y.
    EXPECT_TRUE(SveNule(VratiTocke(), 80));
}

// Each setter reaches its own field and no other.
TEST_F(SuceljeTest, EachIntegerSetterChangesOnlyItsField)
{
    for (size_t i = 0; i < std::size(CijeliParametri); ++i) {
        // Without a reset for each row, a value left by the row before would break the zero check.
        VratiPocetnoStanje();
        // A different nonzero value per row, -1000 for the first and -1009 for the tenth, so a
        // setter wired to another row's field shows up on both sides.
        const int32_t vrijednost = -1000 - static_cast<int32_t>(i);
        CijeliParametri[i].postavi(vrijednost);
        for (size_t j = 0; j < std::size(CijeliParametri); ++j)
            EXPECT_EQ(CijeliParametri[j].vrati(), i == j ? vrijednost : 0)
                << "set " << CijeliParametri[i].ime << ", read " << CijeliParametri[j].ime;
        EXPECT_EQ(VratiNext(), 1) << CijeliParametri[i].ime;
        EXPECT_EQ(VratiDim(), 0) << CijeliParametri[i].ime;
    }
}

TEST_F(SuceljeTest, IntegerSettersStoreAnyValueUnchecked)
{
    // Setters do not judge: 301 is stored for VPop here, although ProvjeriParametre refuses it
    // later.
    for (const CijeliParametar &p : CijeliParametri)
        for (int32_t v : {INT32_MIN, -1, 0, 301, INT32_MAX}) {
            p.postavi(v);
            EXPECT_EQ(p.vrati(), v) << p.ime;
        }
}

TEST_F(SuceljeTest, NextIsSetAndRead)
{
    for (int32_t v : {2, 3, 1})
    {
        PostaviNext(v);
        EXPECT_EQ(VratiNext(), v);
    }
}

TEST_F(SuceljeTest, DimAndBoundsReplaceOnlyTheFirstEntries)
{
    double *dg = VratiDG();
    double *gg = VratiGG();
    const double dg5[] = {-1, -2, -3, -4, -5};
    const double gg5[] = {1, 2, 3, 4, 5};
    // Five entries go in first so that the shorter call after it has something to leave behind:
    // slots 2 to 4 must keep -3, -4, -5 and slot 5 its 0.
    PostaviDimG(5, dg5, gg5);
    const double dg2[] = {-10, -20};
    const double gg2[] = {10, 20};
    PostaviDimG(2, dg2, gg2);

    EXPECT_EQ(VratiDG(), dg);  // the block's own storage, same address
    EXPECT_EQ(VratiGG(), gg);
    EXPECT_EQ(VratiDim(), 2);
    const double ocekivaniDG[] = {-10, -20, -3, -4, -5, 0};
    const double ocekivaniGG[] = {10, 20, 3, 4, 5, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dg[i], ocekivaniDG[i]) << i;
        EXPECT_EQ(gg[i], ocekivaniGG[i]) << i;
    }
}

TEST_F(SuceljeTest, DimIsClampedToTheFortySlots)
{
    // Exactly 40 values on the heap: copying a 41st would be caught by ASan.
    std::vector<double> dg(40), gg(40);
    for (int i = 0; i < 40; ++i) {
        dg[i] = -i - 1;
        gg[i] = i + 1;
    }
    // The count is cut before the copy, so 1000 becomes 40 and slot 39 gets the last pair, -40 and
    // 40.
    PostaviDimG(1000, dg.data(), gg.data());
    EXPECT_EQ(VratiDim(), 40);
    EXPECT_EQ(VratiDG()[39], -40.0);
    EXPECT_EQ(VratiGG()[39], 40.0);

    PostaviDimG(-3, dg.data(), gg.data());
    EXPECT_EQ(VratiDim(), 0);

    // Null arrays copy nothing; the dimension is still set.
    PostaviDimG(3, nullptr, nullptr);
    EXPECT_EQ(VratiDim(), 3);
    // Still -1 from the forty values above: neither the negative count nor the null arrays wrote
    // to the slots.
    EXPECT_EQ(VratiDG()[0], -1.0);
    EXPECT_EQ(VratiGG()[0], 1.0);
}

TEST_F(SuceljeTest, PointsReplaceTheFirstEntriesAndClampTheCount)
{
    double *tocke = VratiTocke();
    const double tri[] = {1, 10, 2, 20, 3, 30};
    PostaviTocke(tri, 3);
    PostaviTocke(tri, 0);
    EXPECT_EQ(VratiBrToc(), 0);
    EXPECT_EQ(tocke[4], 3.0);  // count 0 copies nothing

    const double dvije[] = {7, 70, 8, 80};
    PostaviTocke(dvije, 2);
    EXPECT_EQ(VratiTocke(), tocke);
    EXPECT_EQ(VratiBrToc(), 2);
    // Two points overwrite four slots; the third pair, 3 and 30, stays in storage beyond the count
    // of 2.
    const double ocekivano[] = {7, 70, 8, 80, 3, 30, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tocke[i], ocekivano[i]) << i;

    std::vector<double> mnogo(80);
    for (int i = 0; i < 80; ++i)
        mnogo[i] = i;
    // The source holds exactly 40 pairs, so a count of 41 must be cut before copying or the copy
    // reads past its end.
    PostaviTocke(mnogo.data(), 41);
    EXPECT_EQ(VratiBrToc(), 40);
    EXPECT_EQ(tocke[79], 79.0);
    PostaviTocke(mnogo.data(), -1);
    EXPECT_EQ(VratiBrToc(), 0);
    PostaviTocke(nullptr, 2);
    EXPECT_EQ(VratiBrToc(), 2);
    EXPECT_EQ(tocke[0], 0.0);
}

TEST_F(SuceljeTest, TextsAreCopiedAndCutToTheirField)
{
    struct Polje {
        const char *ime;
        void (*postavi)(const char *);
        char *polje;
        // Longest text kept, in characters, without the terminating zero.
        size_t najvise;
    } const polja[] = {
        {"ImeDat", PostaviImeDat, Param.ImeDat, 299},
        {"ImeIzlaz", PostaviImeIzlaz, Param.ImeIzlaz, 299},
        {"IspForm", PostaviIspForm, Param.IspForm, 1023},
    };
    for (const Polje &p : polja) {
        char *const polje = p.polje;
        // The caller's text is copied, not kept.
        std::string tekst = "a\xe8\x9e b";  // Windows-1250 bytes pass as they are
        p.postavi(tekst.c_str());
        tekst[0] = 'z';
        EXPECT_STREQ(polje, "a\xe8\x9e b") << p.ime;

        const std::string puni(p.najvise, 'x');
        p.postavi(puni.c_str());
        EXPECT_EQ(std::string(polje), puni) << p.ime;

        // Four characters too many: for a limit of 299 the text has 303, and the first 299 must
        // remain.
        const std::string predug = std::string(p.najvise, 'y') + "zzzz";
        p.postavi(predug.c_str());
        EXPECT_EQ(std::string(polje), predug.substr(0, p.najvise)) << p.ime;

        // Source and destination are the same memory here, so a setter that cleared the field
        // before copying would lose the text.
        p.postavi(polje);  // its own storage back: unchanged
        EXPECT_EQ(std::string(polje), predug.substr(0, p.najvise)) << p.ime;

        // A null text empties the field, unlike null arrays, which leave the stored numbers alone.
        p.postavi(nullptr);
        EXPECT_STREQ(polje, "") << p.ime;
    }
    // These compare addresses, not characters: the getter must hand out the field itself.
    EXPECT_EQ(VratiImeDat(), Param.ImeDat);
    EXPECT_EQ(VratiIspForm(), Param.IspForm);
}

TEST_F(SuceljeTest, RunResultsAreRead)
{
    // Results are put straight into the block, as a run would leave them. -2.5 has an exact binary
    // form, so comparing for equality holds.
    Param.Max.store(17);
    Param.MaxV.store(-2.5);
    Param.RbrGen.store(99);
    std::strcpy(Param.MorvikIspis, "zadnji\r\n");
    EXPECT_EQ(VratiMax(), 17);
    EXPECT_EQ(VratiMaxV(), -2.5);
    EXPECT_EQ(VratiRbrGen(), 99);
    EXPECT_STREQ(VratiMorvikIspis(), "zadnji\r\n");
}

// One parameter set and its verdict, with the values in the argument order of ProvjeriVrijednosti.
// Neighbouring rows mark the edges: with VPop 10 in steady state, M 8 leaves two survivors and
// passes, while M 9 leaves one and fails.
struct Provjera {
    const char *opis;
    int32_t kako, reprezent, vpop, dim, brb, m, brMut;
    int32_t ocekivano;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Provjera; without it a failure prints the row as raw bytes.
void PrintTo(const Provjera &p, std::ostream *os) { *os << p.opis; }

// Starting point of each row: a runnable steady-state binary block; each row
// changes what it names.
const Provjera Provjere[] = {
    {"runnable steady state", 1, 0, 10, 2, 8, 8, 3, MORVIK_PARAMETRI_U_REDU},
    {"runnable tournament", 0, 0, 3, 2, 8, 0, 0, MORVIK_PARAMETRI_U_REDU},
    {"runnable floating point with any BrB", 1, 1, 10, 2, 0, 8, 3, MORVIK_PARAMETRI_U_REDU},
    {"largest sizes", 1, 0, 300, 40, 32, 298, 1, MORVIK_PARAMETRI_U_REDU},
    {"VPop 0", 1, 0, 0, 2, 8, 0, 0, MORVIK_GRESKA_VPOP},
    {"VPop 301", 1, 0, 301, 2, 8, 0, 0, MORVIK_GRESKA_VPOP},
    {"VPop negative", 0, 0, -5, 2, 8, 0, 0, MORVIK_GRESKA_VPOP},
    {"Dim 0", 1, 0, 10, 0, 8, 0, 0, MORVIK_GRESKA_DIM},
    {"Dim 41", 1, 0, 10, 41, 8, 0, 0, MORVIK_GRESKA_DIM},
    {"binary BrB 0", 1, 0, 10, 2, 0, 0, 0, MORVIK_GRESKA_BRB},
    {"binary BrB 33", 1, 0, 10, 2, 33, 0, 0, MORVIK_GRESKA_BRB},
    {"BrB ignored for other representations", 1, 2, 10, 2, 99, 0, 0, MORVIK_PARAMETRI_U_REDU},
    {"M leaves one survivor", 1, 0, 10, 2, 8, 9, 0, MORVIK_GRESKA_M},
    {"M with VPop 1", 1, 0, 1, 2, 8, 1, 0, MORVIK_GRESKA_M},
    {"M of 0 needs no survivors", 1, 0, 1, 2, 8, 0, 0, MORVIK_PARAMETRI_U_REDU},
    {"negative M is not checked", 1, 0, 1, 2, 8, -4, 0, MORVIK_PARAMETRI_U_REDU},
    {"any nonzero Kako is steady state", 7, 0, 10, 2, 8, 9, 0, MORVIK_GRESKA_M},
    {"M is not a tournament limit", 0, 0, 3, 2, 8, 50, 0, MORVIK_PARAMETRI_U_REDU},
    {"tournament of two", 0, 0, 2, 2, 8, 0, 0, MORVIK_GRESKA_TURNIR_VPOP},
    {"mutation with VPop 1", 1, 0, 1, 2, 8, 0, 1, MORVIK_GRESKA_MUTACIJA_VPOP},
    {"order: VPop before Dim", 1, 0, 0, 0, 0, 0, 0, MORVIK_GRESKA_VPOP},
    {"order: Dim before BrB", 1, 0, 10, 50, 0, 0, 0, MORVIK_GRESKA_DIM},
    {"order: BrB before M", 1, 0, 10, 2, 40, 20, 0, MORVIK_GRESKA_BRB},
    {"order: M before mutation", 1, 0, 1, 2, 8, 1, 1, MORVIK_GRESKA_M},
    {"order: BrB before tournament", 0, 0, 2, 2, 0, 0, 0, MORVIK_GRESKA_BRB},
};

class ProvjeraTest : public testing::TestWithParam<Provjera> {
protected:
    void SetUp() override { VratiPocetnoStanje(); }
};

// Several limits may be broken at once and the verdict names the first in the order VPop, Dim,
// BrB, M or tournament size, mutation. VPop 0 with Dim 0 and BrB 0 therefore reports VPop.
TEST_P(ProvjeraTest, FirstBrokenLimitIsNamed)
{
    const Provjera &p = GetParam();
    PostaviKako(p.kako);
    PostaviReprezent(p.reprezent);
    PostaviVPop(p.vpop);
    Param.Dim = p.dim;  // past the setter's clamp, as a file can leave it
    PostaviBrB(p.brb);
    PostaviM(p.m);
    PostaviBrMut(p.brMut);
    EXPECT_EQ(ProvjeriParametre(), p.ocekivano) << p.opis;
}

// The check on given values agrees with the block's, and reads no state:
// the block holds a runnable set that the values contradict.
TEST_P(ProvjeraTest, GivenValuesGiveTheSameVerdict)
{
    const Provjera &p = GetParam();
    // Representation 1 makes the block's BrB of 0 acceptable, and M 1 leaves nine of ten.
    PostaviKako(1);
    PostaviReprezent(1);
    PostaviVPop(10);
    PostaviDimG(2, nullptr, nullptr);
    PostaviM(1);
    PostaviBrMut(1);
    // If the block were not runnable, a check that wrongly read it could still agree with the
    // failing rows.
    ASSERT_EQ(ProvjeriParametre(), MORVIK_PARAMETRI_U_REDU);
    EXPECT_EQ(ProvjeriVrijednosti(p.kako, p.reprezent, p.vpop, p.dim, p.brb, p.m, p.brMut), p.ocekivano)
        << p.opis;
}

INSTANTIATE_TEST_SUITE_P(Limits, ProvjeraTest, testing::ValuesIn(Provjere),
                         [](const testing::TestParamInfo<Provjera> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique: "VPop 0" becomes "VPop_0". Two
                             // descriptions that differ only in punctuation would collide.
                             std::string ime = info.param.opis;
                             for (char &c : ime)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return ime;
                         });

}  // namespace
