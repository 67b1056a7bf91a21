/*
 * Implements the integer types that the header declares, giving the cursor type a table that pairs
 * values with identifiers.
 */
#include "platform/forms/controltypes.h"

namespace qk {

namespace {

// crSize has no row because it equals crSizeAll (-22), and a second row would give one value two
// names.
const TIdentMapEntry CursorIdents[] = {
    {crDefault, u"crDefault"},     {crNone, u"crNone"},           {crArrow, u"crArrow"},
    {crCross, u"crCross"},         {crIBeam, u"crIBeam"},         {crSizeNESW, u"crSizeNESW"},
    {crSizeNS, u"crSizeNS"},       {crSizeNWSE, u"crSizeNWSE"},   {crSizeWE, u"crSizeWE"},
    {crUpArrow, u"crUpArrow"},     {crHourGlass, u"crHourGlass"}, {crDrag, u"crDrag"},
    {crNoDrop, u"crNoDrop"},       {crHSplit, u"crHSplit"},       {crVSplit, u"crVSplit"},
    {crMultiDrag, u"crMultiDrag"}, {crSQLWait, u"crSQLWait"},     {crNo, u"crNo"},
    {crAppStart, u"crAppStart"},   {crHelp, u"crHelp"},           {crHandPoint, u"crHandPoint"},
    {crSizeAll, u"crSizeAll"},
};

}  // namespace

// Only TCursor passes a name table; the modal results have named constants too, but their type is
// implemented without one.
QK_IMPLEMENT_INTEGER_TYPE(TCursor, CursorIdents)
QK_IMPLEMENT_INTEGER_TYPE(TModalResult)
QK_IMPLEMENT_INTEGER_TYPE(THelpContext)
QK_IMPLEMENT_INTEGER_TYPE(TImageIndex)
QK_IMPLEMENT_INTEGER_TYPE(TShortCut)

}  // namespace qk
