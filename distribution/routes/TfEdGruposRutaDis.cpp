/*
 * Edits a route group whose reading point can be typed or picked from a list. Both ways write the
 * code into the form's table and show its description in a read-only field, and both use the
 * filter of FiltroPuntosLectura. m_entrada holds the last code dealt with, so that leaving the
 * field looks a code up only when its text has changed; whatever loads or picks a code has to
 * refresh it.
 */
#include "distribution/routes/TfEdGruposRutaDis.h"

#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "framework/forms/ReglasCampos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

TfEdGruposRutaDis::TfEdGruposRutaDis(QWidget* parent) : TfEdBase(parent)
{
    setObjectName(u"fEdGruposRutaDis"_s);
    setWindowTitle(u"Creación/edición de grupos de rutas de distribución"_s);
    resize(560, 220);
    lbCodigo()->setText(u"Código"_s);
    auto* form = new QFormLayout(pnDatos());
    edDescripcion = new widgets::TextEdit(pnDatos());
    edDescripcion->setObjectName(u"edDescripcion"_s);
    form->addRow(u"Descripción"_s, edDescripcion);
    auto* punto = new QHBoxLayout;
    beCodPunLec = new widgets::ButtonEdit(pnDatos());
    beCodPunLec->setObjectName(u"beCodPunLec"_s);
    beCodPunLec->addButton(QIcon(), u"Buscar pto. de lectura"_s);
    edDesPunLec = new QLineEdit(pnDatos());
    edDesPunLec->setObjectName(u"edDesPunLec"_s);
    edDesPunLec->setReadOnly(true);
    edDesPunLec->setFocusPolicy(Qt::NoFocus);
    punto->addWidget(beCodPunLec);
    punto->addWidget(edDesPunLec, 1);
    form->addRow(u"Punto lectura"_s, punto);
    dsDADataSource()->bind(cdbeCodigo(), u"V_COD"_s);
    dsDADataSource()->bind(edDescripcion, u"V_DES"_s);
    dsDADataSource()->bind(beCodPunLec, u"V_COD_PUN_LEC"_s);
    reglascampos::ConectaCodigo(*this, *beCodPunLec, [this] { beCodPunLecExit(); }, [this] { beCodPunLecLista(); });
}

// Shared by display, typing and list, so that the three work on the same set of reading points.
QString TfEdGruposRutaDis::FiltroPuntosLectura()
{
    return u"B_ACTIVO = 'True' and V_COD_AGE = "_s + querytext::quoted(SesionActiva.CodAgencia);
}

void TfEdGruposRutaDis::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    setAyudaTeclado(edDescripcion, rsgTeclasEdBase.text());
    setAyudaTeclado(beCodPunLec, u"[F3] Buscar pto. de lectura, "_s + rsgTeclasEdBase.text());
}

void TfEdGruposRutaDis::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    // Read after the base call, so that the code on screen at that point does not count as typed
    // by the user.
    m_entrada = beCodPunLec->text();
}

void TfEdGruposRutaDis::FormShow()
{
    TfEdBase::FormShow();
    m_entrada = beCodPunLec->text();
    if (m_entrada.trimmed().isEmpty())
        edDesPunLec->clear();
    else
        ValidaCodigoEdits(fcdmConsultas->tbConsPuntoLect, {m_entrada}, u"V_COD"_s, FiltroPuntosLectura(), true, {edDesPunLec}, {u"V_DES"_s});
}

void TfEdGruposRutaDis::beCodPunLecExit()
{
    if (beCodPunLec->text() == m_entrada)
        return;
    // Remembered before the lookup, so that leaving the field again with this text does not repeat
    // it.
    m_entrada = beCodPunLec->text();
    MemTable& t = *tabla();
    // The lookup writes into the record, which needs edit mode; a record being inserted is left as
    // it is.
    if (t.state() == MemTable::State::Browse)
        t.edit();
    ValidaCodigoTabla(fcdmConsultas->tbConsPuntoLect, &t, {m_entrada}, u"V_COD"_s, FiltroPuntosLectura(), true, {u"V_COD"_s},
                      {u"V_COD_PUN_LEC"_s}, {edDesPunLec}, {u"V_DES"_s});
}

void TfEdGruposRutaDis::beCodPunLecLista()
{
    MemTable& t = *tabla();
    if (t.state() == MemTable::State::Browse)
        t.edit();
    // After a pick the new code is remembered, so the exit handler that follows finds no change
    // and skips its lookup. Otherwise the old one stays.
    if (reglascampos::EjecutaLista(u"TfManConsPuntoLect"_s, &t, {u"V_COD"_s}, {u"V_COD_PUN_LEC"_s}, {u"V_DES"_s}, {edDesPunLec}, QString(),
                                   FiltroPuntosLectura(), true))
        m_entrada = beCodPunLec->text();
}
