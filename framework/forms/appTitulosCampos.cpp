/*
 * Fills the caption sets in SesionActiva from default texts and a preference row, then copies them
 * onto grid columns and form controls. Loading must come first, because the functions that apply
 * captions read only the session and never the preference table. Shipments and pickups share one
 * loader and one column routine; pickups add the destination remarks. Captions already applied do
 * not follow a later load until they are applied again.
 */
#include "framework/forms/appTitulosCampos.h"

#include "data/TitulosCampos.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// The current row's value of the column when the table has rows, the column and a value.
void replaceIfNamed(const dataset::MemTable& table, const QString& column, QString* a, QString* b = nullptr)
{
    // On every early exit the targets keep what they had, so the caller must store a default in
    // them first.
    if (!table.isActive() || table.recordCount() == 0 || !table.hasField(column))
        return;
    const QString name = table.value(column).toString();
    if (name.isEmpty())
        return;
    *a = name;
    if (b)
        *b = name;
}

// Writes all defaults before looking at the table, so a name from an earlier load does not survive
// when the new preferences lack it. The pickup set is passed through the same parameter, so its
// destination remarks are not touched here.
void loadCommon(const dataset::MemTable& table, TTitulosEnvio& t)
{
    t.Campo1 = rsCampoPers1.text();
    t.Campo2 = rsCampoPers2.text();
    t.Campo3 = rsCampoPers3.text();
    t.Campo4 = rsCampoPers4.text();
    t.Campo5 = rsCampoPers5.text();
    t.RefEtiqueta = rsReferencia.text();
    t.RefColumna = rsReferencia.text();
    t.ObsEtiqueta = rsObsEtiqueta.text();
    t.ObsColumna = rsObservaciones.text();
    QString* campos[] = {&t.Campo1, &t.Campo2, &t.Campo3, &t.Campo4, &t.Campo5};
    // The column number is one above the array index: i = 0 reads V_DES_CAMPO_1 into Campo1, i = 4
    // reads V_DES_CAMPO_5 into Campo5.
    for (int i = 0; i < 5; ++i)
        replaceIfNamed(table, u"V_DES_CAMPO_%1"_s.arg(i + 1), campos[i]);
    // Reference and remarks each have a label caption and a column caption. The defaults for
    // remarks come from two different texts, but one name from the table replaces both captions.
    replaceIfNamed(table, u"V_DES_REF"_s, &t.RefEtiqueta, &t.RefColumna);
    replaceIfNamed(table, u"V_DES_OBS"_s, &t.ObsEtiqueta, &t.ObsColumna);
}

// A null obsDes means the caller has no caption for destination remarks, and a V_OBS_DES column
// then keeps its own. Field names match in any letter case, and two columns bound to the same
// field both get the caption.
void captionColumns(widgets::GridTableView& view, const TTitulosEnvio& t, const QString* obsDes)
{
    const std::pair<QString, const QString*> captions[] = {
        {u"V_OBS"_s, &t.ObsColumna},    {u"V_REF"_s, &t.RefColumna}, {u"V_CAMPO_1"_s, &t.Campo1},
        {u"V_CAMPO_2"_s, &t.Campo2},    {u"V_CAMPO_3"_s, &t.Campo3}, {u"V_CAMPO_4"_s, &t.Campo4},
        {u"B_CAMPO_5"_s, &t.Campo5},    {u"V_OBS_DES"_s, obsDes},
    };
    for (widgets::GridColumn* column : view.columns())
        for (const auto& [field, caption] : captions)
            if (caption && column->fieldName().compare(field, Qt::CaseInsensitive) == 0)
                column->setCaption(*caption);
}

// Picks the setter by widget type; QAbstractButton covers check boxes as well as push buttons. A
// null control fails all the casts and the last test, so nothing happens. Other widgets receive
// the caption through their "text" property.
void setCaption(QWidget* control, const QString& caption)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(caption);
    else if (control)
        control->setProperty("text", caption);
}

} // namespace

void CargaTitulosCamposEnvio(const dataset::MemTable& preferencias)
{
    loadCommon(preferencias, SesionActiva.TitulosEnvio);
    TituloCampo1 = SesionActiva.TitulosEnvio.Campo1;
    TituloCampo2 = SesionActiva.TitulosEnvio.Campo2;
    TituloCampo3 = SesionActiva.TitulosEnvio.Campo3;
    TituloCampo4 = SesionActiva.TitulosEnvio.Campo4;
    TituloCampo5 = SesionActiva.TitulosEnvio.Campo5;
    // The globals take the column variants of reference and remarks, not the label ones. They are
    // copies, so a later change to the session's set must be repeated here.
    TituloReferencia = SesionActiva.TitulosEnvio.RefColumna;
    TituloObservaciones = SesionActiva.TitulosEnvio.ObsColumna;
}

void CargaTitulosCamposRecogida(const dataset::MemTable& preferencias)
{
    loadCommon(preferencias, SesionActiva.TitulosRecogida);
    // Set after the common part for the same reason as there: the defaults go in first, then one
    // non-empty V_DES_OBS_DES replaces both label and column caption.
    SesionActiva.TitulosRecogida.ObsDesEtiqueta = rsObsDestinoEtiqueta.text();
    SesionActiva.TitulosRecogida.ObsDesColumna = rsObservacionesDestino.text();
    replaceIfNamed(preferencias, u"V_DES_OBS_DES"_s, &SesionActiva.TitulosRecogida.ObsDesEtiqueta,
                   &SesionActiva.TitulosRecogida.ObsDesColumna);
}

void TitulosCamposEnvio(widgets::GridTableView& vista)
{
    captionColumns(vista, SesionActiva.TitulosEnvio, nullptr);
}

void TitulosCamposRecogida(widgets::GridTableView& vista)
{
    captionColumns(vista, SesionActiva.TitulosRecogida, &SesionActiva.TitulosRecogida.ObsDesColumna);
}

void TitulosControlesEnvio(QWidget* campo1, QWidget* campo2, QWidget* campo3, QWidget* campo4, QWidget* campo5,
                           QWidget* referencia, QWidget* observaciones, QWidget* chbCampo5, QWidget* otroCampo5)
{
    const TTitulosEnvio& t = SesionActiva.TitulosEnvio;
    // The pairs refer to the session's strings without copying them. Field 5 appears three times
    // because a form may show it in up to three controls.
    const std::pair<QWidget*, const QString&> controls[] = {
        {campo1, t.Campo1},           {campo2, t.Campo2},          {campo3, t.Campo3},
        {campo4, t.Campo4},           {campo5, t.Campo5},          {referencia, t.RefEtiqueta},
        {observaciones, t.ObsEtiqueta}, {chbCampo5, t.Campo5},     {otroCampo5, t.Campo5},
    };
    for (const auto& [control, caption] : controls)
        setCaption(control, caption);
}

void TitulosControlesRecogida(QWidget* campo1, QWidget* campo2, QWidget* campo3, QWidget* campo4, QWidget* campo5,
                              QWidget* referencia, QWidget* observaciones, QWidget* observacionesDestino,
                              QWidget* chbCampo5, QWidget* otroCampo5)
{
    const TTitulosRecogida& t = SesionActiva.TitulosRecogida;
    const std::pair<QWidget*, const QString&> controls[] = {
        {campo1, t.Campo1},
        {campo2, t.Campo2},
        {campo3, t.Campo3},
        {campo4, t.Campo4},
        {campo5, t.Campo5},
        {referencia, t.RefEtiqueta},
        {observaciones, t.ObsEtiqueta},
        {observacionesDestino, t.ObsDesEtiqueta},
        {chbCampo5, t.Campo5},
        {otroCampo5, t.Campo5},
    };
    for (const auto& [control, caption] : controls)
        setCaption(control, caption);
}

QStringList ListaCamposPersonalizados(dataset::MemTable& preferencias)
{
    QStringList names{rsCampoPers1.text(), rsCampoPers2.text(), rsCampoPers3.text(), rsCampoPers4.text()};
    if (!preferencias.isActive() || preferencias.recordCount() == 0)
        return names;
    // replaceIfNamed reads the current row, so the move to the first row has to precede the loop.
    // Field 5 is left out of the list.
    preferencias.first();
    for (int i = 0; i < 4; ++i)
        replaceIfNamed(preferencias, u"V_DES_CAMPO_%1"_s.arg(i + 1), &names[i]);
    return names;
}
