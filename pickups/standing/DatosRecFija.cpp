/*
 * Builds the data panel from three lists of field descriptions and binds their controls to the
 * shown row through one data source. The constructor makes the controls, Crea connects the
 * handlers and then applies the editing state, which is applied again at each edicionCambiada.
 * Bound columns follow the row by themselves. The names beside the vehicle, user and courier codes
 * have no column, so CargaDescripciones has to refill them when another row is shown. Handlers
 * find controls by name, so a name in a list and its uses in the methods must change together.
 */
#include "pickups/standing/DatosRecFija.h"

#include "data/LookupOperations.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/CamposPanel.h"
#include "framework/forms/ReglasCampos.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace reglascampos;
using dataset::MemTable;

namespace {

// An entry with an empty column is not bound to the row: the labels, and the name boxes
// edCodUsuAlta, edCodRep and edCodVeh, which stay blank until a lookup fills them.
const QList<CampoPanel> camposDatosRecFija{
    {u"lbObs"_s, {}, u"Observaciones"_s, true}, {u"mdbObs"_s, u"V_OBS"_s},
    {u"lbBul"_s, {}, u"Bultos"_s, true}, {u"cdbeBul"_s, u"I_BUL"_s},
    {u"lbPersContacto"_s, {}, u"Contacto"_s}, {u"cdbePersContacto"_s, u"V_PERS_CONTACTO"_s},
    {u"lbFecAlta"_s, {}, u"Fecha alta"_s, true}, {u"cdbeFecAlta"_s, u"D_FEC_HORA_ALTA"_s},
    {u"lbCodUsuAlta"_s, {}, u"Usuario alta"_s}, {u"cdbeCodUsuAlta"_s, u"V_COD_USU_ALTA"_s}, {u"edCodUsuAlta"_s, {}},
    {u"lbCodRep"_s, {}, u"Repartidor"_s, true}, {u"cdbeCodRep"_s, u"V_COD_REP"_s}, {u"edCodRep"_s, {}},
    {u"lbRef"_s, {}, u"Referencia"_s, true}, {u"cdbeRef"_s, u"V_REF"_s},
    {u"chbdbAcuse"_s, u"B_ACUSE"_s, u"Acuse"_s, true}, {u"chbdbRetorno"_s, u"B_RETORNO"_s, u"Retorno"_s},
    {u"chbdbGestOri"_s, u"B_GEST_ORI"_s, u"Gest. origen"_s}, {u"chbdbGestDes"_s, u"B_GEST_DES"_s, u"Gest. destino"_s},
    {u"chbdbSabado"_s, u"B_SABADO"_s, u"Recogida sábado"_s}, {u"chbdbAutKm"_s, u"B_AUT_KM"_s, u"Autorizar Kms"_s},
    {u"lbAnticipo"_s, {}, u"Anticipo"_s, true}, {u"cedbAnticipo"_s, u"F_ANTICIPO"_s},
    {u"lbValor"_s, {}, u"Valor"_s}, {u"cedbValor"_s, u"F_VALOR"_s},
    {u"lbPeso"_s, {}, u"Peso"_s, true}, {u"cedbPeso"_s, u"F_PESO"_s},
    {u"lbCodVeh"_s, {}, u"Vehículo"_s}, {u"bebdCodVeh"_s, u"V_COD_VEH"_s}, {u"edCodVeh"_s, {}},
};

// Each weekday has its own column, so a row can hold any combination of days.
const QList<CampoPanel> camposDiasRecFija{
    {u"chbdbLun"_s, u"B_LUN"_s, u"Lun"_s, true}, {u"chbdbMar"_s, u"B_MAR"_s, u"Mar"_s}, {u"chbdbMier"_s, u"B_MIER"_s, u"Miér"_s},
    {u"chbdbJuev"_s, u"B_JUEV"_s, u"Jue"_s}, {u"chbdbVier"_s, u"B_VIER"_s, u"Vie"_s}, {u"chbdbSab"_s, u"B_SAB"_s, u"Sáb"_s},
    {u"chbdbDom"_s, u"B_DOM"_s, u"Dom"_s},
};

// sigueEdicion switches the first pair off on Tralvo rows, and cedbPorteDeb is listed in
// SoloLectura.
const QList<CampoPanel> camposImportesRecFija{
    {u"lbObsDes"_s, {}, u"Observaciones destino"_s, true}, {u"mdbObsDes"_s, u"V_OBS_DES"_s},
    {u"lbCobCli"_s, {}, u"Cob. cte."_s, true}, {u"cedbCobCli"_s, u"F_COB_CLI"_s},
    {u"lbReembolso"_s, {}, u"Reemb."_s}, {u"cedbReembolso"_s, u"F_REEMBOLSO"_s},
    {u"lbImpuesto"_s, {}, u"Impuesto"_s, true}, {u"cedbImpuesto"_s, u"F_IMPUESTO"_s},
    {u"lbBaseImp"_s, {}, u"Base imp."_s}, {u"cedbBaseImp"_s, u"F_BASE_IMP"_s},
    {u"lbPorteDeb"_s, {}, u"Porte deb."_s, true}, {u"cedbPorteDeb"_s, u"F_PORTE_DEB"_s},
};

} // namespace

// Built once and kept for the life of the program, so callers may hold the reference.
const QStringList& DatosRecFija::SoloLectura()
{
    static const QStringList nombres{u"cdbeFecAlta"_s, u"cdbeCodUsuAlta"_s, u"cdbeCodRep"_s, u"cedbPorteDeb"_s};
    return nombres;
}

// The window and the shown row are kept by reference and must outlive the panel. The child widgets
// belong to the panel through their Qt parent.
DatosRecFija::DatosRecFija(TfFormBase& ventana, RecFijaMostrada& recfija, widgets::DataSource& fuente, QWidget* padre)
    : QWidget(padre), m_ventana(ventana), m_recfija(recfija)
{
    setObjectName(QString::fromUtf16(Nombre));
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    auto* izquierda = new QWidget(this);
    izquierda->setObjectName(u"pnDatosIzq"_s);
    ConstruyeCampos(*izquierda, camposDatosRecFija, &fuente);
    auto* dias = new QGroupBox(u" Días en los que se realiza recogida "_s, this);
    dias->setObjectName(u"gbDias"_s);
    ConstruyeCampos(*dias, camposDiasRecFija, &fuente);
    auto* derecha = new QWidget(this);
    derecha->setObjectName(u"pnDatosDer"_s);
    ConstruyeCampos(*derecha, camposImportesRecFija, &fuente);
    // The left block spans both grid rows; on its right the weekdays sit above the amounts.
    rejilla->addWidget(izquierda, 0, 0, 2, 1);
    rejilla->addWidget(dias, 0, 1);
    rejilla->addWidget(derecha, 1, 1);
    for (const QString& n : SoloLectura())
        if (auto* e = qobject_cast<QLineEdit*>(Control(n))) {
            // Read-only still lets a line edit take the focus; NoFocus also keeps the Tab key and
            // clicks from landing on it. The bound value goes on being shown.
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    Control(u"chbdbAutKm"_s)->hide();
    // The remarks take their rows' width and a few lines' height.
    for (const QString& n : {u"mdbObs"_s, u"mdbObsDes"_s}) {
        QWidget* memo = Control(n);
        OcupaFila(*memo);
        // Four text lines plus 10 pixels: with a line spacing of 16 the box is 74 pixels high.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 10);
    }
    // A weight, not an amount: the real format of the forms, without the currency.
    static_cast<widgets::CurrencyEdit*>(Control(u"cedbPeso"_s))->setTag(2);
}

QLineEdit* DatosRecFija::edit(const QString& nombre) const
{
    return qobject_cast<QLineEdit*>(Control(nombre));
}

// Call it once, since a second call would connect every handler twice. The closing sigueEdicion
// sets the initial state, as the signal only reports later changes.
void DatosRecFija::Crea(ComandosFormulario&)
{
    if (auto* bultos = qobject_cast<widgets::TextEdit*>(Control(u"cdbeBul"_s)))
        connect(bultos, &widgets::TextEdit::exited, this, [this] { TfFormBase::EjecutaComando([this] { cdbeBulExit(); }); });
    ConectaCodigo(m_ventana, *qobject_cast<widgets::ButtonEdit*>(Control(u"bebdCodVeh"_s)), [this] { bebdCodVehExit(); },
                  [this] { bebdCodVehPropertiesButtonClick(); });
    connect(&m_recfija, &RecFijaMostrada::edicionCambiada, this, [this] { sigueEdicion(); });
    sigueEdicion();
}

void DatosRecFija::sigueEdicion()
{
    setEnabled(m_recfija.Editando());
    // Enabling a child of a disabled panel has no effect in Qt, so this only matters while
    // editing: on a Tralvo row the panel is on and these two stay off.
    for (const QString& n : {u"lbObsDes"_s, u"mdbObsDes"_s})
        Control(n)->setEnabled(!m_recfija.Tralvo());
    Control(u"chbdbAutKm"_s)->hide();
}

void DatosRecFija::cdbeBulExit()
{
    QLineEdit* bultos = edit(u"cdbeBul"_s);
    if (bultos->text().trimmed().isEmpty()) {
        // The row and the box are both set, so they agree at once. Spaces count as blank: "  "
        // gives 0 in I_BUL and "0" on screen, while other text is left alone.
        Escribe(m_recfija.Tabla(), u"I_BUL"_s, 0);
        bultos->setText(u"0"_s);
    }
}

void DatosRecFija::bebdCodVehExit()
{
    QLineEdit* e = edit(u"bebdCodVeh"_s);
    // The same text as the form's remembered contents means nothing to look up, so passing through
    // the field leaves the row untouched.
    if (e->text() == m_ventana.strContenido())
        return;
    // The typed code is searched in V_COD; the match supplies V_COD_VEH in the row and the
    // description in edCodVeh.
    ValidaCodigoTabla(m_recfija.Consultas().tbConsVehiculos, &m_recfija.Tabla(), {core::Variant(e->text())}, u"V_COD"_s, QString(), false,
                      {u"V_COD"_s}, {u"V_COD_VEH"_s}, {edit(u"edCodVeh"_s)}, {u"V_DES"_s});
}

void DatosRecFija::bebdCodVehPropertiesButtonClick()
{
    if (EjecutaLista(u"TfManConsVehiculos"_s, &m_recfija.Tabla(), {u"V_COD"_s}, {u"V_COD_VEH"_s}, {u"V_DES"_s}, {edit(u"edCodVeh"_s)},
                     u"V_DES"_s, QString(), false))
        m_ventana.setStrContenido(edit(u"bebdCodVeh"_s)->text());
}

void DatosRecFija::QuitaRepartidor()
{
    // The name box has no column, so nulling the code would leave the old courier's name on screen
    // without the clear below.
    Escribe(m_recfija.Tabla(), u"V_COD_REP"_s, core::Variant::null());
    edit(u"edCodRep"_s)->clear();
}

void DatosRecFija::CargaDescripciones(bool limpiar)
{
    // Cleared before any return or lookup, so a row without a code never shows the previous row's
    // name.
    for (const QString& n : {u"edCodVeh"_s, u"edCodUsuAlta"_s, u"edCodRep"_s})
        edit(n)->clear();
    if (limpiar || !m_recfija.ConFila())
        return;
    TfcdmConsultas& c = m_recfija.Consultas();
    // Fills the name box only and is given no row to write to, so showing a record does not alter
    // it. An empty code is skipped and its box stays blank.
    const auto describe = [](MemTable& tabla, const QString& codigo, QLineEdit* nombre, const QString& campo) {
        if (!codigo.isEmpty())
            ValidaCodigoEdits(tabla, {core::Variant(codigo)}, u"V_COD"_s, QString(), true, {nombre}, {campo});
    };
    describe(c.tbConsVehiculos, m_recfija.Valor(u"V_COD_VEH"_s), edit(u"edCodVeh"_s), u"V_DES"_s);
    describe(c.tbConsUsuarios, m_recfija.Valor(u"V_COD_USU_ALTA"_s), edit(u"edCodUsuAlta"_s), u"V_NOM"_s);
    const QString repartidor = m_recfija.Valor(u"V_COD_REP"_s);
    if (!repartidor.isEmpty()) {
        // Couriers are looked up within the row's origin branch, so the query's parameter must
        // match that branch before the search. Without a courier the query is left as it was.
        AlineaParametros(c.tbConsRepartidores, {{u"V_COD_AGE"_s, m_recfija.Valor(u"V_COD_AGE_ORI"_s)}});
        describe(c.tbConsRepartidores, repartidor, edit(u"edCodRep"_s), u"V_NOM"_s);
    }
}
