#pragma once

#include <QtCore/QString>

// The texts of the error codes of the service save (SincFactuService.GrabaServicio: the header's,
// each urban line's and each bridge line's) and of the urban-line and delivery-note checks
// ("PA_GRABA_SERV_URB_ERROR", "PA_GRABA_ALBARAN_ERROR"): one lookup each in the named tables of
// the contract's error texts; a code they do not list reads "Error desconocido".
QString TextoErrorGrabaServicio(int codigo);
QString TextoErrorGrabaServUrb(int codigo);
QString TextoErrorGrabaAlbaran(int codigo);
