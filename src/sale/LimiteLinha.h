#pragma once
// What one sale line can hold: its quantity (MOVPROD.QTDEMOV, the stock columns) and its total (the money
// columns of MOVPROD and MOV, which also sum the lines). A typed quantity beyond them is refused where it is
// typed, before it reaches the totals, the stock rules or the recording.
#include "platform/text/Money.h"
#include <QString>
#include <optional>

namespace sale
{

// The largest quantity of one line: a longer number is a barcode or a price typed into the quantity.
inline constexpr double kQuantidadeMaxima = 999999.999;
// The largest total of one line (quantity times unit price), so that the sale's sum of lines still fits the
// money columns.
inline constexpr text::Money kTotalLinhaMaximo = text::Money::fromUnits(9'999'999'999);

// Why the quantity (with the unit price, when known) does not fit one line; empty when it does. Quantities of
// zero and below are the callers' own rule.
QString quantidadeForaDoLimite(double quantidade, std::optional<double> precoUnitario = std::nullopt);

} // namespace sale
