#pragma once
#include "platform/os/Workstation.h"
#include <QString>

namespace app
{

// "v " + the four numbers of the version with points: "v 2.2.0.1", also for parts of two digits
// ("v 1.0.12.3").
QString versaoTexto(const os::Version &v = os::programVersion());

// The digits of a version text run together ("v 2.2.0.1" -> "2201"), as VERSAO_ZUK and ERROS keep it.
QString versaoDigitos(const QString &vVersao);

// Whether `digits` is a newer version than the stored digits (empty or not a number: older than anything).
bool versaoMaisNova(const QString &digits, const QString &stored);

} // namespace app
