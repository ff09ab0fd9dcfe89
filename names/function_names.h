// The names of the 385 calculator functions in catalog order (the main group
// first, then the interface group), with each one's prompt code, program line
// kind and traits. Plain data: the handlers come from the function families.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvane {

// What the keyboard, the prompts and the by-name dispatcher ask of a function
// instead of comparing its name.
namespace trait {
// Each trait is one bit, so a row can join several with | and a reader can test each one with &.
// The enum is unscoped, so the joined value is a plain int that goes into a uint16_t field without
// a cast. Bits up to 1 << 15 fit; a higher one does not compile.
enum : uint16_t {
  // NONE has no bit of its own, so & with it gives 0 for every row; having no traits can only be
  // found by comparing the whole field with it.
  NONE = 0,
  // Both rows that carry this have kind ' ', so a key that acts at once in PRGM mode is not also
  // stored as a program line.
  ACTS_IN_PROGRAM_MODE = 1 << 0,  // runs at once in PRGM mode (SST, CAT)
  // SST joins this bit with the one before, 1 | 2 = 3, while R/S has this one alone, 2. A test
  // must therefore mask the bit, not compare the whole field.
  CONTINUES_RUN = 1 << 1,         // from a key, continues a stopped program (R/S, SST)
  // The three rows with this trait have prompt codes of their own: COPY 10, PRP 15 and EDIT 16.
  // The trait is still needed, because other numbered prompts, such as 1 for DSE, do not carry it.
  EMPTY_NAME_ALLOWED = 1 << 2,    // its name argument may be left empty (EDIT, COPY, PRP)
  // LBL also takes a label but lacks this bit: it marks a place and has nothing to search for.
  SEEKS_LABEL = 1 << 3,           // a completed label argument leaves a label search pending (XEQ, GTO)
  // GTO alone has this, on top of the label search: 8 | 16 = 24. XEQ shares the search but not the
  // line number.
  TAKES_LINE_NUMBER = 1 << 4,     // its label prompt also takes '.' and a line number (GTO)
  // Kept apart from SEEKS_LABEL, since no row both defines a label and looks for one.
  DEFINES_LABEL = 1 << 5,         // a single letter A-J or a-e names a local label (LBL)
  // The key comes as a second argument after the name, which the one prompt code of the ASN row,
  // 'y', does not tell apart from the single-argument rows sharing that code.
  ASSIGNS_KEY = 1 << 6,           // after the name it asks for the key to assign (ASN)
  // XEQ carries this with the label search, 8 | 128 = 136; GTO, the other label seeker, does not.
  ASKS_NAME_IN_PROGRAM_MODE = 1 << 7,  // its key in PRGM mode asks the name by itself (XEQ)
  // The value is 256, the first that does not fit in 8 bits, so the traits need a uint16_t. The
  // four names it leads to have rows of their own, with prompts 11 to 14, and must stay in the
  // table.
  TAKES_STORE_OPERATOR = 1 << 8,  // + - * / before the register make it ST+ ST- ST* ST/ (STO)
};
}  // namespace trait

// An aggregate filled by position: the rows name no fields, so changing the order of the members
// changes the meaning of every row. Only traits may be left out.
struct FunctionName {
  // Views a string literal, which lives as long as the program. A hex escape takes in every hex
  // digit after it, so X, up arrow, 2 is written as two joined literals; in one, the 2 would
  // become part of the escape. Names are not unique: "*******" stands at indexes 272 and 310, so a
  // search by name from the start finds just the first.
  std::string_view name;  // code page 437 bytes (Sigma 0xE4, up arrow 0x18)
  // Letters and small numbers share the byte without clashing, but '3' is the character, value 51,
  // and not the number 3: LPT# has the first, FC?C the second. Each number from 1 to 16 belongs to
  // exactly one row.
  uint8_t prompt;         // 'n', 'y', 'l', 'm', '3' or 1 to 16 (the by-name prompt row)
  // Kind and prompt go together: every 'S' row has prompt 'n' and no 'T' row does. 'X', 'L' and
  // 'G' belong to one row each, XEQ, LBL and GTO. A new row should keep to this pairing.
  char kind;              // 'S', 'T', 'X', 'L', 'G' or ' ' (never recorded)
  // Held as an integer and not as the enum type, because joining enumerators with | gives an int,
  // which does not turn back into an enum without a cast.
  uint16_t traits = trait::NONE;
};

// Must equal the number of rows. One row too many fails to compile, but one too few compiles and
// leaves a last entry with an empty name, prompt 0 and kind 0, so raise the count together with
// the new row.
inline constexpr size_t FUNCTION_COUNT = 385;
// Index 199 is the last main row and index 200, ADROFF, the first of the 185 interface rows. A row
// added to the main group raises this count and FUNCTION_COUNT; one added to the interface group
// raises only FUNCTION_COUNT.
inline constexpr size_t MAIN_GROUP_SIZE = 200;  // searched before the interface group

// The order is meant for catalogs and is not strictly sorted: DIRUTL comes before DIRMEM, and
// ZENTO follows PSIZE. A binary search would therefore miss names. The families' ROWS tables spell
// the same names beside their handlers, such as "SIZE?" in the memory family, so a renamed
// function must change in both places. Being inline, the table is a single object shared by every
// source that includes it.
inline constexpr FunctionName FUNCTION_NAMES[FUNCTION_COUNT] = {
    {"%", 'n', 'S'}, {"%CH", 'n', 'S'}, {"*", 'n', 'S'}, {"+", 'n', 'S'}, {"-", 'n', 'S'},
    {"/", 'n', 'S'}, {"1/X", 'n', 'S'}, {"10\x18X", 'n', 'S'}, {"<<", 8, 'T'}, {">>", 9, 'T'},
    {"ABS", 'n', 'S'}, {"ACA", 'n', 'S'}, {"ACCBYTE", 'n', 'S'}, {"ACCHR", 'n', 'S'},
    {"ACOS", 'n', 'S'}, {"ACX", 'n', 'S'}, {"ADV", 'n', 'S'}, {"ALENG", 'n', 'S'},
    {"AND", 'n', 'S'}, {"ANUM", 'n', 'S'}, {"AOFF", 'n', 'S'}, {"AON", 'n', 'S'},
    {"ARCL", 'm', 'T'}, {"AROT", 'n', 'S'}, {"ASHF", 'n', 'S'}, {"ASIN", 'n', 'S'},
    {"ASN", 'y', ' ', trait::ASSIGNS_KEY}, {"ASTO", 'l', 'T'}, {"ATAN", 'n', 'S'}, {"ATOF", 'n', 'S'},
    {"ATOX", 'n', 'S'}, {"AVIEW", 'n', 'S'}, {"BEEP", 'n', 'S'}, {"BIN", 'n', 'S'},
    {"BREAK", 'n', 'S'}, {"CAT", 'y', ' ', trait::ACTS_IN_PROGRAM_MODE}, {"CF", 'y', 'T'}, {"CHG2ASC", 'n', 'S'},
    {"CHS", 'n', 'S'}, {"CLA", 'n', 'S'}, {"CLD", 'n', 'S'}, {"CLKEYS", 'n', 'S'},
    {"CLP", 'n', ' '}, {"CLRG", 'n', 'S'}, {"CLRGX", 'n', 'S'}, {"CLST", 'n', 'S'},
    {"CLX", 'n', 'S'}, {"CL\xE4", 'n', 'S'}, {"COPY", 10, ' ', trait::EMPTY_NAME_ALLOWED}, {"COS", 'n', 'S'},
    {"COSH", 'n', 'S'}, {"CREATE", 'n', 'S'}, {"D-R", 'n', 'S'}, {"DATE", 'n', 'S'},
    {"DATE+", 'n', 'S'}, {"DDAYS", 'n', 'S'}, {"DEC", 'n', 'S'}, {"DEG", 'n', 'S'},
    {"DIRCNV", 'n', 'S'}, {"DIRUTL", 'n', 'S'}, {"DIRMEM", 'n', 'S'}, {"DIRPGM", 'n', 'S'},
    {"DIRPRT", 'n', 'S'}, {"DMY", 'n', 'S'}, {"DOW", 'n', 'S'}, {"DSE", 1, 'T'},
    {"DWELL", 'n', 'S'}, {"E\x18X", 'n', 'S'}, {"EDIT", 16, ' ', trait::EMPTY_NAME_ALLOWED}, {"EEX", 'n', ' '},
    {"END", 'n', 'S'}, {"ENG", 'y', 'T'}, {"ENTER\x18", 'n', 'S'}, {"EXEC", 'n', 'S'},
    {"E\x18X-1", 'n', 'S'}, {"FACT", 'n', 'S'}, {"FC?", 2, 'T'}, {"FC?C", 3, 'T'},
    {"FIX", 'y', 'T'}, {"FLGSTAT", 'n', 'S'}, {"FRC", 'n', 'S'}, {"FS?", 'y', 'T'},
    {"FS?C", 4, 'T'}, {"GETKEY", 'n', 'S'}, {"GETKEYX", 'n', 'S'}, {"GRAD", 'n', 'S'},
    {"GTO", 'y', 'G', trait::SEEKS_LABEL | trait::TAKES_LINE_NUMBER}, {"HEX", 'n', 'S'}, {"HMS", 'n', 'S'}, {"HMS+", 'n', 'S'}, {"HMS-", 'n', 'S'},
    {"HR", 'n', 'S'}, {"INPORT", 'n', 'S'}, {"INT", 'n', 'S'}, {"ISG", 'y', 'T'},
    {"LASTX", 'n', 'S'}, {"LBL", 'y', 'L', trait::DEFINES_LABEL}, {"LN", 'n', 'S'}, {"LN1+X", 'n', 'S'},
    {"LOG", 'n', 'S'}, {"LPT#", '3', 'T'}, {"MAN", 'n', 'S'}, {"MEAN", 'n', 'S'},
    {"NDIG?", 'n', 'S'}, {"MDY", 'n', 'S'}, {"MOD", 'n', 'S'}, {"NORM", 'n', 'S'},
    {"NOT", 'n', 'S'}, {"OCT", 'n', 'S'}, {"OFF", 'n', 'S'}, {"OR", 'n', 'S'},
    {"OUTPORT", 'n', 'S'}, {"P-R", 'n', 'S'}, {"PASN", 'n', 'S'}, {"PI", 'n', 'S'},
    {"PORTSEL", 'n', 'S'}, {"POSA", 'n', 'S'}, {"PRA", 'n', 'S'}, {"PRBUF", 'n', 'S'},
    {"PRFLAG", 'n', 'S'}, {"PROMPT", 'n', 'S'}, {"PRP", 15, ' ', trait::EMPTY_NAME_ALLOWED}, {"PRREG", 'n', 'S'},
    {"PRREGX", 'n', 'S'}, {"PRSTK", 'n', 'S'}, {"PRX", 'n', 'S'}, {"PSE", 'n', 'S'},
    {"PSIZE", 'n', 'S'}, {"ZENTO", 'n', 'S'}, {"R-D", 'n', 'S'}, {"R-P", 'n', 'S'},
    {"R/S", 'n', ' ', trait::CONTINUES_RUN}, {"RAD", 'n', 'S'}, {"RAN#", 'n', 'S'}, {"RCL", 'y', 'T'},
    {"RCLFLAG", 'n', 'S'}, {"RDN", 'n', 'S'}, {"READA", 'n', 'S'}, {"READK", 'n', 'S'},
    {"READR", 'n', 'S'}, {"READRX", 'n', 'S'}, {"READS", 'n', 'S'}, {"READSUB", 'n', ' '},
    {"REGMOVE", 'n', 'S'}, {"REGSWAP", 'n', 'S'}, {"RND", 'n', 'S'}, {"RTN", 'n', 'S'},
    {"R\x18", 'n', 'S'}, {"SCI", 'y', 'T'}, {"SDEV", 'n', 'S'}, {"SEED", 'n', 'S'},
    {"SEEKR", 'n', 'S'}, {"SF", 'y', 'T'}, {"SIGN", 'n', 'S'}, {"SIN", 'n', 'S'},
    {"SINH", 'n', 'S'}, {"SIZE?", 'n', 'S'}, {"SKPCHR", 'n', 'S'}, {"SQRT", 'n', 'S'},
    {"SST", 'n', ' ', trait::ACTS_IN_PROGRAM_MODE | trait::CONTINUES_RUN}, {"ST*", 13, 'T'}, {"ST+", 11, 'T'}, {"ST-", 12, 'T'}, {"ST/", 14, 'T'},
    {"STO", 'y', 'T', trait::TAKES_STORE_OPERATOR}, {"STOFLAG", 'n', 'S'}, {"STOP", 'n', 'S'}, {"TAN", 'n', 'S'},
    {"TANH", 'n', 'S'}, {"TIME", 'n', 'S'}, {"TONE", 5, 'T'}, {"TRACE", 'n', 'S'},
    {"VIEW", 'y', 'T'}, {"WRTA", 'n', 'S'}, {"WRTK", 'n', 'S'}, {"WRTR", 'n', 'S'},
    {"WRTRX", 'n', 'S'}, {"WRTS", 'n', 'S'}, {"X\x18" "2", 'n', 'S'}, {"X#0?", 'n', 'S'},
    {"X#Y?", 'n', 'S'}, {"X<0?", 'n', 'S'}, {"X<=0?", 'n', 'S'}, {"X<=Y?", 'n', 'S'},
    {"X<>", 6, 'T'}, {"X<>F", 'n', 'S'}, {"X<>Y", 'n', 'S'}, {"X<Y?", 'n', 'S'}, {"X=0?", 'n', 'S'},
    {"X=Y?", 'n', 'S'}, {"X>0?", 'n', 'S'}, {"X>Y?", 'n', 'S'}, {"XEQ", 'y', 'X', trait::SEEKS_LABEL | trait::ASKS_NAME_IN_PROGRAM_MODE},
    {"XOR", 'n', 'S'}, {"XTOA", 'n', 'S'}, {"Y\x18X", 'n', 'S'}, {"\xE4+", 'n', 'S'},
    {"\xE4-", 'n', 'S'}, {"\xE4REG", 7, 'T'}, {"\xE4REG?", 'n', 'S'}, {"ADROFF", 'n', 'S'},
    {"ADRON", 'n', 'S'}, {"AID", 'n', 'S'}, {"ALENGIO", 'n', 'S'}, {"ANUMDEL", 'n', 'S'},
    {"ATOXL", 'n', 'S'}, {"ATOXR", 'n', 'S'}, {"ATOXX", 'n', 'S'}, {"AUTOIO", 'n', 'S'},
    {"CACT?", 'n', 'S'}, {"CLRDEV", 'n', 'S'}, {"CLRLOOP", 'n', 'S'}, {"CONFIG", 'n', 'S'},
    {"DDL", 'n', 'S'}, {"DDT", 'n', 'S'}, {"DEVL", 'n', 'S'}, {"DEVT", 'n', 'S'},
    {"DLNR?", 'n', 'S'}, {"FAVL?", 'n', 'S'}, {"FERR?", 'n', 'S'}, {"FINDAID", 'n', 'S'},
    {"FINDID", 'n', 'S'}, {"GET", 'n', 'S'}, {"ID", 'n', 'S'}, {"ILSTAT", 'n', 'S'},
    {"INA", 'n', 'S'}, {"INAC", 'n', 'S'}, {"INACL", 'n', 'S'}, {"INAE", 'n', 'S'},
    {"INAN", 'n', 'S'}, {"IND", 'n', 'S'}, {"INSTAT", 'n', 'S'}, {"INXB", 'n', 'S'},
    {"LACT?", 'n', 'S'}, {"LAD", 'n', 'S'}, {"LISTEN", 'n', 'S'}, {"LOCAL", 'n', 'S'},
    {"LOCK", 'n', 'S'}, {"LRFF?", 'n', 'S'}, {"MANIO", 'n', 'S'}, {"NLOOP", 'n', 'S'},
    {"NOTREM", 'n', 'S'}, {"OUTA", 'n', 'S'}, {"OUTAC", 'n', 'S'}, {"OUTACL", 'n', 'S'},
    {"OUTAE", 'n', 'S'}, {"OUTAN", 'n', 'S'}, {"OUTXB", 'n', 'S'}, {"POLL", 'n', 'S'},
    {"POLLD", 'n', 'S'}, {"POLLE", 'n', 'S'}, {"POLLUNC", 'n', 'S'}, {"PWRDN", 'n', 'S'},
    {"PWRUP", 'n', 'S'}, {"RCLSEL", 'n', 'S'}, {"REMOTE", 'n', 'S'}, {"SELECT", 'n', 'S'},
    {"SEND", 'n', 'S'}, {"SRQ?", 'n', 'S'}, {"STAT", 'n', 'S'}, {"STOPIO", 'n', 'S'},
    {"TACT?", 'n', 'S'}, {"TAD", 'n', 'S'}, {"TIMEOUT", 'n', 'S'}, {"TOUT?", 'n', 'S'},
    {"TRIGGER", 'n', 'S'}, {"UNL", 'n', 'S'}, {"UNT", 'n', 'S'}, {"X<>FIO", 'n', 'S'},
    {"XTOAL", 'n', 'S'}, {"XTOAR", 'n', 'S'}, {"YTOAX", 'n', 'S'}, {"*******", 'n', 'S'},
    {"IBBNA", 'n', 'S'}, {"IBCAC", 'n', 'S'}, {"IBCLR", 'n', 'S'}, {"IBCMD", 'n', 'S'},
    {"IBCMDA", 'n', 'S'}, {"IBCNT", 'n', 'S'}, {"IBDMA", 'n', 'S'}, {"IBEOS", 'n', 'S'},
    {"IBEOT", 'n', 'S'}, {"IBERR", 'n', 'S'}, {"IBFIND", 'n', 'S'}, {"IBGTS", 'n', 'S'},
    {"IBIST", 'n', 'S'}, {"IBLOC", 'n', 'S'}, {"IBONL", 'n', 'S'}, {"IBPAD", 'n', 'S'},
    {"IBPCT", 'n', 'S'}, {"IBPPC", 'n', 'S'}, {"IBRD", 'n', 'S'}, {"IBRDA", 'n', 'S'},
    {"IBRDF", 'n', 'S'}, {"IBRPP", 'n', 'S'}, {"IBRSC", 'n', 'S'}, {"IBRSP", 'n', 'S'},
    {"IBRSV", 'n', 'S'}, {"IBSAD", 'n', 'S'}, {"IBSIC", 'n', 'S'}, {"IBSRE", 'n', 'S'},
    {"IBSTA", 'n', 'S'}, {"IBSTAT", 'n', 'S'}, {"IBSTOP", 'n', 'S'}, {"IBTMO", 'n', 'S'},
    {"IBTRG", 'n', 'S'}, {"IBWAIT", 'n', 'S'}, {"IBWRT", 'n', 'S'}, {"IBWRTA", 'n', 'S'},
    {"IBWRTF", 'n', 'S'}, {"*******", 'n', 'S'}, {"RSALRT?", 'n', 'S'}, {"RSANS", 'n', 'S'},
    {"RSBAUD", 'n', 'S'}, {"RSBRAK?", 'n', 'S'}, {"RSBREAK", 'n', 'S'}, {"RSCARRD", 'n', 'S'},
    {"RSCARRE", 'n', 'S'}, {"RSCARRO", 'n', 'S'}, {"RSCARRS", 'n', 'S'}, {"RSCLEAR", 'n', 'S'},
    {"RSCOMAS", 'n', 'S'}, {"RSCTS?", 'n', 'S'}, {"RSDIAL", 'n', 'S'}, {"RSDMODE", 'n', 'S'},
    {"RSDRATE", 'n', 'S'}, {"RSDSET", 'n', 'S'}, {"RSDSR?", 'n', 'S'}, {"RSDTR", 'n', 'S'},
    {"RSDUPLX", 'n', 'S'}, {"RSECHO", 'n', 'S'}, {"RSESCGD", 'n', 'S'}, {"RSESCST", 'n', 'S'},
    {"RSEXTND", 'n', 'S'}, {"RSFLAGS", 'n', 'S'}, {"RSFLOW", 'n', 'S'}, {"RSFRER?", 'n', 'S'},
    {"RSGETC", 'n', 'S'}, {"RSGETF", 'n', 'S'}, {"RSGETS", 'n', 'S'}, {"RSHOOK", 'n', 'S'},
    {"RSISCD?", 'n', 'S'}, {"RSISRI?", 'n', 'S'}, {"RSLNER?", 'n', 'S'}, {"RSMODE", 'n', 'S'},
    {"RSONLIN", 'n', 'S'}, {"RSOPEN", 'n', 'S'}, {"RSOPTON", 'n', 'S'}, {"RSOVRN?", 'n', 'S'},
    {"RSPARY", 'n', 'S'}, {"RSPORT", 'n', 'S'}, {"RSPRER?", 'n', 'S'}, {"RSPUTC", 'n', 'S'},
    {"RSPUTS", 'n', 'S'}, {"RSQUIET", 'n', 'S'}, {"RSQUIT", 'n', 'S'}, {"RSREGRD", 'n', 'S'},
    {"RSREGST", 'n', 'S'}, {"RSREMT?", 'n', 'S'}, {"RSREPT", 'n', 'S'}, {"RSRESET", 'n', 'S'},
    {"RSREVRS", 'n', 'S'}, {"RSRFUL?", 'n', 'S'}, {"RSRGCNT", 'n', 'S'}, {"RSRGNUM", 'n', 'S'},
    {"RSROVF?", 'n', 'S'}, {"RSRTS", 'n', 'S'}, {"RSRXCNT", 'n', 'S'}, {"RSRXLEN", 'n', 'S'},
    {"RSS3SET", 'n', 'S'}, {"RSS4SET", 'n', 'S'}, {"RSS5SET", 'n', 'S'}, {"RSSENDF", 'n', 'S'},
    {"RSSPEAK", 'n', 'S'}, {"RSSTAT", 'n', 'S'}, {"RSSTPBT", 'n', 'S'}, {"RSTEMT?", 'n', 'S'},
    {"RSTFUL?", 'n', 'S'}, {"RSTXLEN", 'n', 'S'}, {"RSUART", 'n', 'S'}, {"RSWORDL", 'n', 'S'},
    {"RSXACK", 'n', 'S'}, {"RSXNAK", 'n', 'S'}, {"RSXOFF", 'n', 'S'}, {"RSXON", 'n', 'S'},
};

}  // namespace korvane
