#include "framework/forms/TStructCliDirHab.h"

#include <QtCore/QtGlobal>

#include <algorithm>

const std::array<QStringView, TStructCliDirHab::NumAvisos> TStructCliDirHab::CamposAvisos{
    u"B_AVI_RE_ALTA_SMS",          u"B_AVI_RE_ALTA_EMAIL",         u"B_AVI_RE_ENT_SMS",
    u"B_AVI_RE_ENT_EMAIL",         u"B_AVI_RE_GEN_INC_SMS",        u"B_AVI_RE_GEN_INC_EMAIL",
    u"B_AVI_RE_RES_INC_SMS",       u"B_AVI_RE_RES_INC_EMAIL",      u"B_AVI_RE_REP_SMS",
    u"B_AVI_RE_REP_EMAIL",         u"B_AVI_RE_REC_DEL_SMS",        u"B_AVI_RE_REC_DEL_EMAIL",
    u"B_AVI_RE_TRANSITO_SMS",      u"B_AVI_RE_TRANSITO_EMAIL",     u"B_AVI_DEST_ALTA_SMS",
    u"B_AVI_DEST_ALTA_EMAIL",      u"B_AVI_DEST_GEN_INC_SMS",      u"B_AVI_DEST_GEN_INC_EMAIL",
    u"B_AVI_DEST_RES_INC_SMS",     u"B_AVI_DEST_RES_INC_EMAIL",    u"B_AVI_DEST_REP_SMS",
    u"B_AVI_DEST_REP_EMAIL",       u"B_AVI_DEST_REC_DEL_SMS",      u"B_AVI_DEST_REC_DEL_EMAIL",
    u"B_AVI_DEST_TRANSITO_SMS",    u"B_AVI_DEST_TRANSITO_EMAIL",   u"B_REC_AVI_RE_ALTA_SMS",
    u"B_REC_AVI_RE_ALTA_EMAIL",    u"B_REC_AVI_RE_GEN_INC_SMS",    u"B_REC_AVI_RE_GEN_INC_EMAIL",
    u"B_REC_AVI_RE_RES_INC_SMS",   u"B_REC_AVI_RE_RES_INC_EMAIL",  u"B_REC_AVI_RE_REP_SMS",
    u"B_REC_AVI_RE_REP_EMAIL",     u"B_REC_AVI_DEST_ALTA_SMS",     u"B_REC_AVI_DEST_ALTA_EMAIL",
    u"B_REC_AVI_DEST_FIN_SMS",     u"B_REC_AVI_DEST_FIN_EMAIL",    u"B_REC_AVI_DEST_GEN_INC_SMS",
    u"B_REC_AVI_DEST_GEN_INC_EMAIL", u"B_REC_AVI_DEST_RES_INC_SMS", u"B_REC_AVI_DEST_RES_INC_EMAIL",
    u"B_REC_AVI_DEST_REP_SMS",     u"B_REC_AVI_DEST_REP_EMAIL",
};

namespace {

std::size_t posicion(QStringView campo)
{
    const auto& campos = TStructCliDirHab::CamposAvisos;
    const auto it = std::find(campos.begin(), campos.end(), campo);
    Q_ASSERT(it != campos.end());
    return std::size_t(it - campos.begin());
}

} // namespace

bool TStructCliDirHab::Aviso(QStringView campo) const
{
    const std::size_t i = posicion(campo);
    return i < NumAvisos && Avisos[i];
}

void TStructCliDirHab::setAviso(QStringView campo, bool valor)
{
    if (const std::size_t i = posicion(campo); i < NumAvisos)
        Avisos[i] = valor;
}
