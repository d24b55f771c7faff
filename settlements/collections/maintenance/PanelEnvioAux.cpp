/*
 * Shows a shipment's data in boxes that are not bound to any table. The constructor creates the
 * boxes under fixed names, and Muestra fills them from the loaded shipment in three ways: plain
 * copies through a table of box and field names, formatted dates, and descriptions looked up from
 * codes in cached tables. Without a shipment the same pass empties them, so Muestra has to be
 * called whenever the shipment or the kind changes. The proof-of-delivery date comes from a query
 * of its own, run on each call that has a shipment with a charge agency.
 */
#include "settlements/collections/maintenance/PanelEnvioAux.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/gorbvisual.h"
#include "framework/forms/CamposPanel.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/collections/maintenance/AuxiliarMostrado.h"

#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace liquidaciones {

namespace {

// A party's block: name, phone, postcode, town, street with its type, number and floor, agency.
QList<CampoPanel> bloqueEnvioAux(const QString& caption, const QString& s)
{
    // The suffix is appended to each name, so "ORI" gives edNomORI and "DES" gives edNomDES.
    // kCamposEnvioAux and Muestra use the same composed names, so a rename has to be made in both
    // places.
    return {{u"lbNom"_s + s, {}, caption, true},    {u"edNom"_s + s},
            {u"lbTlf"_s + s, {}, u"Teléfono"_s},      {u"edTlf"_s + s},
            {u"lbCp"_s + s, {}, u"C.P."_s, true},     {u"edCp"_s + s},
            {u"lbPob"_s + s, {}, u"Población"_s},     {u"edPob"_s + s},
            {u"lbDir"_s + s, {}, u"Dirección"_s, true}, {u"edDir"_s + s},
            {u"lbTipoVia"_s + s, {}, u"Vía"_s},        {u"edTipoVia"_s + s},
            {u"lbNum"_s + s, {}, u"Nº"_s, true},       {u"edNum"_s + s},
            {u"lbPiso"_s + s, {}, u"Piso"_s},          {u"edPiso"_s + s},
            {u"lbAge"_s + s, {}, u"Agencia"_s, true},  {u"edCodAge"_s + s}, {u"edNomAge"_s + s}};
}

// The boxes that show a field of the shipment as it is, by the box's name.
const std::pair<const char16_t*, const char16_t*> kCamposEnvioAux[]{
    {u"edPeso", u"F_PESO_ORI"},       {u"edBultos", u"I_BUL"},        {u"edCodRep", u"V_COD_REP"},
    {u"edCodTipoServ", u"V_COD_TIPO_SERV"}, {u"edNomORI", u"V_NOM_ORI"}, {u"edTlfORI", u"V_TLF_ORI"},
    {u"edCpORI", u"V_CP_ORI"},        {u"edPobORI", u"V_POB_ORI"},    {u"edDirORI", u"V_DIR_ORI"},
    {u"edTipoViaORI", u"V_TIPO_VIA_ORI"}, {u"edNumORI", u"V_NUM_ORI"}, {u"edPisoORI", u"V_PISO_ORI"},
    {u"edCodAgeORI", u"V_COD_AGE_ORI"}, {u"edNomDES", u"V_NOM_DES"},  {u"edTlfDES", u"V_TLF_DES"},
    {u"edCpDES", u"V_CP_DES"},        {u"edPobDES", u"V_POB_DES"},    {u"edDirDES", u"V_DIR_DES"},
    {u"edTipoViaDES", u"V_TIPO_VIA_DES"}, {u"edNumDES", u"V_NUM_DES"}, {u"edPisoDES", u"V_PISO_DES"},
    {u"edCodAgeDES", u"V_COD_AGE_DES"},
};

// Drops the time of day, and gives empty text for an empty field instead of formatting an invalid
// date.
QString fechaEnvioAux(const MemTable& t, const QString& campo)
{
    const core::Variant v = t.value(campo);
    return v.isEmpty() ? QString() : v.toDateTime().date().toString(u"dd/MM/yyyy"_s);
}

// The name of a code in a cached lookup, empty for an empty code or one not there.
QString nombreCodigoAux(MemTable& tabla, const QString& claves, const QList<core::Variant>& codigo, const QString& campo)
{
    // Only the first part of the key is tested. For a courier that is its code, so a shipment
    // without a courier shows no name even though the agency part is filled.
    if (codigo.isEmpty() || codigo.first().toString().isEmpty())
        return {};
    // The lookup tables are opened the first time a name is needed and stay open for later calls.
    if (!tabla.isActive())
        tabla.open();
    return tabla.lookup(claves, codigo, campo).toString();
}

} // namespace

PanelEnvioAux::PanelEnvioAux(AuxiliarMostrado& auxiliar, QWidget* padre) : QWidget(padre), m_auxiliar(auxiliar)
{
    setObjectName(u"pnEnvio"_s);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new widgets::PaintBox(this);
    titulo->setObjectName(u"pbxEnvio"_s);
    titulo->setFixedHeight(25);
    // Titulo is a static constant, so the paint handler needs no capture.
    titulo->setPaintHandler([](widgets::PaintBox* caja) { PintaTitulo(caja, QString::fromUtf16(Titulo), nullptr, -1); });
    columna->addWidget(titulo);

    auto* datos = new QWidget(this);
    datos->setObjectName(u"pnDatosEnvio"_s);
    ConstruyeCampos(*datos,
                    {{u"lbFecha"_s, {}, u"F. Tránsito"_s, true},
                     {u"edFecha"_s},
                     {u"lbFecEntr"_s, {}, u"F. Ent."_s},
                     {u"edFecEntr"_s},
                     {u"lbCodRep"_s, {}, u"Repartidor"_s, true},
                     {u"edCodRep"_s},
                     {u"edNomRep"_s},
                     {u"lbFecPOD"_s, {}, u"F. POD"_s},
                     {u"edFecPOD"_s},
                     {u"lbPeso"_s, {}, u"Peso"_s, true},
                     {u"edPeso"_s},
                     {u"lbBultos"_s, {}, u"Bultos"_s},
                     {u"edBultos"_s},
                     {u"lbImporte"_s, {}, u"Importe"_s, true},
                     {u"cedbImporte"_s},
                     {u"lbTipoServ"_s, {}, u"Tipo servicio"_s},
                     {u"edCodTipoServ"_s},
                     {u"edDesTipoServ"_s}},
                    nullptr);
    // The amount is a currency editor, which Campo() cannot return because it searches for text
    // editors only; it is therefore kept in a member. Being read only and out of the focus chain,
    // it serves purely as a display.
    cedbImporte = datos->findChild<widgets::CurrencyEdit*>(u"cedbImporte"_s);
    cedbImporte->setReadOnly(true);
    cedbImporte->setFocusPolicy(Qt::NoFocus);
    columna->addWidget(datos);
    // Sender and recipient get the same layout and differ only in caption and suffix. The suffix
    // also matches the ending of the shipment's fields, as in V_COD_AGE_ORI.
    for (const auto& [caption, sufijo] : {std::pair{u"Remitente"_s, u"ORI"_s}, std::pair{u"Destinatario"_s, u"DES"_s}}) {
        auto* bloque = new QWidget(this);
        bloque->setObjectName(u"pn"_s + sufijo);
        ConstruyeCampos(*bloque, bloqueEnvioAux(caption, sufijo), nullptr);
        columna->addWidget(bloque);
    }
    columna->addStretch(1);
}

// Searches the whole panel by object name and returns null when no text editor has it. Muestra
// uses the result unchecked, so each name it asks for has to exist in the constructor's lists.
widgets::TextEdit* PanelEnvioAux::Campo(const QString& nombre) const
{
    return findChild<widgets::TextEdit*>(nombre);
}

// The shipment is read only when HayEnvio() is true; otherwise each box gets empty text, which
// also removes what the previous shipment left there.
void PanelEnvioAux::Muestra()
{
    const bool hay = m_auxiliar.HayEnvio();
    const MemTable& e = m_auxiliar.Envio();
    const auto valor = [&](const QString& campo) { return hay ? e.value(campo).toString() : QString(); };
    for (const auto& [nombre, campo] : kCamposEnvioAux)
        Campo(QString::fromUtf16(nombre))->setText(valor(QString::fromUtf16(campo)));
    Campo(u"edFecha"_s)->setText(hay ? fechaEnvioAux(e, u"D_FECHA"_s) : QString());
    Campo(u"edFecEntr"_s)->setText(hay ? fechaEnvioAux(e, u"D_FEC_ENTR"_s) : QString());
    // The field depends on the kind shown, so the same shipment gives another amount after a
    // change of kind. Without a shipment the value is null and not 0, which would read as a real
    // amount.
    cedbImporte->setValue(hay ? e.value(CampoImporteAux(m_auxiliar.Tipo())) : core::Variant::null());

    TfcdmConsultas& c = m_auxiliar.Consultas();
    const QString ageOri = valor(u"V_COD_AGE_ORI"_s);
    // A courier is looked up by code and origin agency together, so the code alone does not settle
    // which name is shown.
    Campo(u"edNomRep"_s)->setText(
        nombreCodigoAux(c.tbConsRepartidores, u"V_COD;V_COD_AGE"_s, {core::Variant(valor(u"V_COD_REP"_s)), core::Variant(ageOri)}, u"V_NOM"_s));
    Campo(u"edDesTipoServ"_s)->setText(nombreCodigoAux(c.tbConsTipoServ, u"V_COD"_s, {core::Variant(valor(u"V_COD_TIPO_SERV"_s))}, u"V_DES"_s));
    for (const QString& s : {u"ORI"_s, u"DES"_s})
        Campo(u"edNomAge"_s + s)
            ->setText(nombreCodigoAux(c.tbConsAgencias, u"V_COD"_s, {core::Variant(valor(u"V_COD_AGE_"_s + s))}, u"V_NOM"_s));
    Campo(u"edFecPOD"_s)->setText(hay ? FechaPOD(valor(u"V_COD_AGE_CARGO"_s), ageOri, valor(u"V_ALBARAN"_s)) : QString());
}

// Uses the shared tbEnvPOD table: it is closed, given the new key and opened again, so a result
// left there by an earlier call is replaced and the table stays open afterwards.
QString PanelEnvioAux::FechaPOD(const QString& ageCargo, const QString& ageOri, const QString& albaran)
{
    // Without a charge agency there is no key to ask for, so the query is skipped.
    if (ageCargo.trimmed().isEmpty())
        return {};
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    pod.close();
    // Empty key parts are sent as a single space, the same convention the window uses for the
    // parameters of the collection query.
    const auto blanco = [](const QString& s) { return s.isEmpty() ? u" "_s : s; };
    pod.setParam(u"V_COD_AGE_CARGO"_s, blanco(ageCargo));
    pod.setParam(u"V_COD_AGE_ORI"_s, blanco(ageOri));
    pod.setParam(u"V_ALBARAN"_s, blanco(albaran));
    pod.open();
    if (pod.isEmpty() || pod.value(u"D_FEC_HORA_ENTR"_s).isEmpty())
        return {};
    // The year has two digits here, unlike the other dates of the panel: 5 March 2024 gives
    // 05/03/24, while fechaEnvioAux gives 05/03/2024.
    return pod.value(u"D_FEC_HORA_ENTR"_s).toDateTime().date().toString(u"dd/MM/yy"_s);
}

} // namespace liquidaciones
