/*
 * Builds the window that records an incident on a shipment and shows the data of an existing one.
 * The constructor hands TfIncBase a descriptor of tables, sizes and limits, lays out an editable
 * panel above a read-only one, and gives the editable controls back to the base through
 * EnlazaControles. The overrides supply what depends on the shipment: its key, the filter of
 * types, the error texts and the server call. The shipment's codes come in through the setters, so
 * these must be called before any override that reads them.
 */
#include "reports/incidents/TfEnviosInc.h"

#include "data/DataModuleHandlers.h"
#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/gorbSistema.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/DialogoIncidencia.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

EntidadIncidencia enviosIncEntidad()
{
    EntidadIncidencia e;
    e.nombreObjeto = u"fEnviosInc"_s;
    e.titulo = u"Edición de incidencias de envíos"_s;
    e.variableMotivos = u"TipoInciSigDia"_s;
    // The tables are given as functions, so fcdmConsultas is dereferenced when one is called and
    // not while the window is being constructed.
    e.motivos = []() -> MemTable& { return fcdmConsultas->tbConsVarGenMotTpInciSigDia; };
    e.sinResolver = []() -> MemTable& { return fcdmConsultas->tbConsEnvIncSinResolver; };
    // The two pairs of heights move together: 450 - 221 and 380 - 151 both leave 229 for the rest
    // of the window. Changing one height without its partner alters that remainder.
    e.altoConMotivos = 450;
    e.altoPanelConMotivos = 221;
    e.altoSinMotivos = 380;
    e.altoPanelSinMotivos = 151;
    e.maxObs = TfEnviosInc::MaxObs;
    e.obsEnUnaLinea = true;
    e.campoIncidenciaActu = u"I_ID_ENV_INC"_s;
    return e;
}

// Makes a field that only displays: it cannot be typed in and takes no focus, so the tab order
// passes over it. The parent owns it.
QLineEdit* enviosIncMuestra(QWidget* padre, const QString& nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// An empty value gives an empty text instead of a formatted null date. Seconds are dropped, so
// 9:07:30 in the morning shows as 09:07.
QString enviosIncFecha(const core::Variant& v)
{
    return v.isEmpty() ? QString() : v.toDateTime().toQDateTime().toString(u"dd/MM/yyyy HH:mm"_s);
}

} // namespace

TfEnviosInc::TfEnviosInc(QWidget* parent) : TfIncBase(enviosIncEntidad(), parent)
{
    auto* columna = new QVBoxLayout(pnDatos());
    pnDatosEdit = new QWidget(pnDatos());
    pnDatosEdit->setObjectName(u"pnDatosEdit"_s);
    auto* campos = new QGridLayout(pnDatosEdit);
    // The base builds the code and description pair; this class keeps pointers to its two edits
    // and places its row in the grid.
    CampoCodigo& tipo = CreaTipo(*pnDatosEdit, u"bebdCodTipoInc"_s, u"cdbeDesTipoInc"_s);
    bebdCodTipoInc = tipo.codigo();
    cdbeDesTipoInc = tipo.descripcion();
    auto* lbTipoInc = new QLabel(u"Incidencia"_s, pnDatosEdit);
    lbTipoInc->setBuddy(bebdCodTipoInc);
    campos->addWidget(lbTipoInc, 0, 0);
    campos->addLayout(tipo.fila(), 0, 1, 1, 3);
    lbFechaInc = new QLabel(u"Fecha/Hora incidencia"_s, pnDatosEdit);
    lbFechaInc->setObjectName(u"lbFechaInc"_s);
    cdbdeFecHoraInc = new QTimeEdit(pnDatosEdit);
    cdbdeFecHoraInc->setObjectName(u"cdbdeFecHoraInc"_s);
    // With wrapping, stepping past the end of the range goes on from its beginning instead of
    // stopping.
    cdbdeFecHoraInc->setWrapping(true);
    lbFechaInc->setBuddy(cdbdeFecHoraInc);
    campos->addWidget(lbFechaInc, 1, 0);
    campos->addWidget(cdbdeFecHoraInc, 1, 1);
    lbFecHoraConcert = new QLabel(u"Fecha/hora Conc."_s, pnDatosEdit);
    lbFecHoraConcert->setObjectName(u"lbFecHoraConcert"_s);
    cdbdeFecHoraConcert = new QDateEdit(pnDatosEdit);
    cdbdeFecHoraConcert->setObjectName(u"cdbdeFecHoraConcert"_s);
    cdbdeFecHoraConcert->setDisplayFormat(u"dd/MM/yyyy"_s);
    lbFecHoraConcert->setBuddy(cdbdeFecHoraConcert);
    campos->addWidget(lbFecHoraConcert, 1, 2);
    campos->addWidget(cdbdeFecHoraConcert, 1, 3);
    mdbObs = new QPlainTextEdit(pnDatosEdit);
    mdbObs->setObjectName(u"mdbObs"_s);
    mdbObs->setTabChangesFocus(true);
    auto* lbObs = new QLabel(u"Obs."_s, pnDatosEdit);
    lbObs->setBuddy(mdbObs);
    campos->addWidget(lbObs, 2, 0);
    campos->addWidget(mdbObs, 2, 1, 1, 3);
    rgdbMotivos = new QGroupBox(u" Motivos "_s, pnDatosEdit);
    rgdbMotivos->setObjectName(u"rgdbMotivos"_s);
    // The grid stays empty here; the group box owns it, so no pointer is kept.
    new QGridLayout(rgdbMotivos);
    campos->addWidget(rgdbMotivos, 3, 0, 1, 4);
    columna->addWidget(pnDatosEdit);

    pnDatosNoEdit = new QWidget(pnDatos());
    pnDatosNoEdit->setObjectName(u"pnDatosNoEdit"_s);
    auto* datos = new QGridLayout(pnDatosNoEdit);
    chbdbResuelta = new QCheckBox(u"Resuelta"_s, pnDatosNoEdit);
    chbdbResuelta->setObjectName(u"chbdbResuelta"_s);
    // Disabled because the state is only shown: MuestraFila sets it from the row, and
    // EnviaIncidencia does not read it.
    chbdbResuelta->setEnabled(false);
    datos->addWidget(chbdbResuelta, 0, 0);
    cdbdeFecHoraCierre = enviosIncMuestra(pnDatosNoEdit, u"cdbdeFecHoraCierre"_s);
    datos->addWidget(new QLabel(u"Fecha/Hora cierre"_s, pnDatosNoEdit), 0, 1);
    datos->addWidget(cdbdeFecHoraCierre, 0, 2);
    bebdCodUsuRes = enviosIncMuestra(pnDatosNoEdit, u"bebdCodUsuRes"_s);
    cdbeNomUsuRes = enviosIncMuestra(pnDatosNoEdit, u"cdbeNomUsuRes"_s);
    datos->addWidget(new QLabel(u"Usu. res."_s, pnDatosNoEdit), 1, 0);
    datos->addWidget(bebdCodUsuRes, 1, 1);
    datos->addWidget(cdbeNomUsuRes, 1, 2);
    cdbdeFecHoraAlta = enviosIncMuestra(pnDatosNoEdit, u"cdbdeFecHoraAlta"_s);
    datos->addWidget(new QLabel(u"Fecha/Hora alta"_s, pnDatosNoEdit), 2, 0);
    datos->addWidget(cdbdeFecHoraAlta, 2, 1);
    lbTipoAlta = new QLabel(pnDatosNoEdit);
    lbTipoAlta->setObjectName(u"lbTipoAlta"_s);
    bebdCodUsuAlta = enviosIncMuestra(pnDatosNoEdit, u"bebdCodUsuAlta"_s);
    cdbeNomUsuAlta = enviosIncMuestra(pnDatosNoEdit, u"cdbeNomUsuAlta"_s);
    datos->addWidget(lbTipoAlta, 3, 0);
    datos->addWidget(bebdCodUsuAlta, 3, 1);
    datos->addWidget(cdbeNomUsuAlta, 3, 2);
    columna->addWidget(pnDatosNoEdit);
    columna->addStretch(1);
    // Only the width is set; the height stays as it was.
    resize(560, height());
    // Must come after the editable controls have been created, since the pointers are passed by
    // value and would otherwise still be null.
    EnlazaControles({pnDatosEdit, lbFechaInc, cdbdeFecHoraInc, lbFecHoraConcert, cdbdeFecHoraConcert, mdbObs, rgdbMotivos});
}

// Each piece closes the parenthesis the one before it left open, so the order of the steps
// matters. With code "7" and no administrator the conditions are B_ACTIVA <> 0 and (V_COD <> '7')
// and (V_APLICABLE = 'A' or V_APLICABLE = 'E') and B_SOLO_ADMI_PLAT = 0 and B_NO_COMUNICA_USU = 0.
QString TfEnviosInc::FiltroTipos(const QString& codIncGenActu, bool adminOPlataforma)
{
    QString filtro = u"B_ACTIVA <> 0 and ("_s;
    if (!codIncGenActu.isEmpty())
        filtro += u"V_COD <> "_s + querytext::quoted(codIncGenActu) + u") and ("_s;
    // The parentheses round the "or" are essential: "and" binds tighter, so without them an
    // inactive 'E' type would pass and an 'A' type would escape the conditions that follow.
    filtro += u"V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s + querytext::quoted(u"E"_s);
    // Administrators and the platform are spared only the B_SOLO_ADMI_PLAT condition;
    // B_NO_COMUNICA_USU = 0 applies in all the branches.
    if (adminOPlataforma)
        filtro += u") and B_NO_COMUNICA_USU = 0"_s;
    else if (!codIncGenActu.isEmpty())
        filtro += u") and B_SOLO_ADMI_PLAT = 0 "_s + u" and B_NO_COMUNICA_USU = 0"_s;
    else
        filtro += u") and B_SOLO_ADMI_PLAT = 0 and B_NO_COMUNICA_USU = 0"_s;
    return filtro;
}

// The excluded code is read from the general variables on each call; when it is empty, FiltroTipos
// leaves the exclusion out.
QString TfEnviosInc::FiltroTiposSesion(bool adminOPlataforma) const
{
    return FiltroTipos(datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"CodIncGenActu"_s).toString(), adminOPlataforma);
}

// The three columns identify a shipment only together, and their names must match the fields of
// the tables they are used on.
QList<std::pair<QString, core::Variant>> TfEnviosInc::ClaveRegistro() const
{
    return {{u"V_COD_AGE_CARGO"_s, m_ageCargo}, {u"V_COD_AGE_ORI"_s, m_ageOri}, {u"V_ALBARAN"_s, m_albaran}};
}

bool TfEnviosInc::RegistroPropio() const
{
    return m_ageDes == SesionActiva.CodAgencia;
}

QString TfEnviosInc::TextoError(int codigo) const
{
    return TextoErrorComunicaIncidencia(codigo);
}

QString TfEnviosInc::TextoErrorResolucion(int codigo) const
{
    return TextoErrorResolucionIncidencia(codigo);
}

// Refills the read-only panel from the focused row. Every control is written on each call, so
// nothing of the previous row remains when there is no row to show.
void TfEnviosInc::MuestraFila()
{
    const MemTable* t = tabla();
    // The pointer is tested before it is dereferenced. In insertion mode the focused row is not
    // the incident being typed, so its data is not shown.
    const bool conFila = t && TablaConFila(*t) && Modo() != TModoDatos::moInsercion;
    // A field the table lacks reads as null, just like a missing row: the texts come out empty and
    // the check box unchecked.
    const auto valor = [&](const QString& campo) { return conFila && t->hasField(campo) ? t->value(campo) : core::Variant::null(); };
    chbdbResuelta->setChecked(valor(u"B_RESUELTA"_s).toBool());
    cdbdeFecHoraCierre->setText(enviosIncFecha(valor(u"D_FEC_HORA_CIERRE"_s)));
    bebdCodUsuRes->setText(valor(u"V_COD_USU_RES"_s).toString());
    cdbeNomUsuRes->setText(valor(u"LV_NOM_USU_RES"_s).toString());
    cdbdeFecHoraAlta->setText(enviosIncFecha(valor(u"D_FEC_HORA_ALTA"_s)));
    bebdCodUsuAlta->setText(valor(u"CV_COD_ALTA"_s).toString());
    cdbeNomUsuAlta->setText(valor(u"V_NOM_ALTA"_s).toString());
    lbTipoAlta->setText(CaptionTipoAlta(valor(u"CI_TIPO_ALTA"_s), lbTipoAlta->text()));
}

// Sends the incident with the shipment's key and returns the server's answer unjudged: the error
// codes are left for the caller to examine.
RespuestaIncidencia TfEnviosInc::EnviaIncidencia(const DatosIncidencia& d)
{
    RespuestaIncidencia r;
    // The call has to be given somewhere to write these three values, but they are not part of the
    // answer and are dropped on return.
    core::Variant codTipo, desTipo, nomAgeAct;
    // Inputs and outputs are matched by position alone, and many share a type, so a swapped pair
    // could compile unnoticed. ResIncAbiertas() travels among the inputs, and codErrorRes comes
    // back apart from codError.
    fClientDataModule->ServicioMantenimientos()->GrabaIncidenciaEnvio(
        m_ageCargo, m_ageOri, m_albaran, d.tipo, d.obs, d.hora, m_ageActu, ResIncAbiertas(), d.concertada, r.codError, r.id, codTipo,
        desTipo, r.alta, r.resuelta, r.idActu, r.codTipoActu, r.desTipoActu, r.codAgeAct, nomAgeAct, r.cierreAbiertas, r.codErrorRes);
    return r;
}
