/*
 * Shared rules for form fields bound to in-memory tables: guarded reads and writes, address field
 * lists, code boxes with a lookup list, and colouring that calls for attention. Reads give an
 * empty value when there is no row or field, and Escribe does nothing unless the row is being
 * edited, so callers need few checks of their own. ReglaAgencia and ReglaPais build on these: each
 * compares its code box with the form's strContenido to tell whether the user changed it, and
 * works again only then.
 */
#include "framework/forms/ReglasCampos.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbTextos.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace reglascampos {

bool Editable(const MemTable& tabla)
{
    return tabla.isActive() && (tabla.state() == MemTable::State::Edit || tabla.state() == MemTable::State::Insert);
}

QString Texto(const MemTable& tabla, const QString& campo)
{
    if (!TablaConFila(tabla))
        return QString();
    const int i = tabla.fieldIndex(campo);
    return i >= 0 ? tabla.value(i).toString() : QString();
}

bool Marca(const MemTable& tabla, const QString& campo)
{
    if (!TablaConFila(tabla))
        return false;
    const int i = tabla.fieldIndex(campo);
    return i >= 0 && tabla.value(i).toBool();
}

// Outside an edit or insert the value is dropped silently; callers that need to know must ask
// Editable.
void Escribe(MemTable& tabla, const QString& campo, const core::Variant& valor)
{
    if (Editable(tabla))
        tabla.setValue(campo, valor);
}

const QStringList& CamposDireccion()
{
    static const QStringList campos{u"V_NOM"_s, u"V_TLF"_s, u"V_CP"_s, u"V_POB"_s, u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s};
    return campos;
}

// Keeps the order of CamposDireccion, so lists made with two suffixes match position by position:
// "_A" gives V_NOM_A, V_TLF_A and so on.
QStringList ConSufijo(const QString& sufijo)
{
    QStringList out;
    for (const QString& c : CamposDireccion())
        out.append(c + sufijo);
    return out;
}

QString FiltroCliente(const QString& cliente)
{
    // Quotes are doubled so that the code stays one literal: L'ALBA becomes V_COD_CLI = 'L''ALBA'.
    // The copy is needed because replace changes the string in place.
    return u"V_COD_CLI = '"_s + QString(cliente).replace(u'\'', u"''"_s) + u'\'';
}

// True means the fields may be overwritten. Blank fields, spaces included, need no question; with
// something in them, an empty pregunta means no without asking.
bool ConfirmaSobrescribir(const MemTable& fila, const QStringList& campos, const QString& pregunta)
{
    bool vacio = true;
    for (const QString& c : campos)
        if (!Texto(fila, c).trimmed().isEmpty())
            vacio = false;
    if (vacio)
        return true;
    if (pregunta.isEmpty())
        return false;
    return MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

void AlineaParametros(MemTable& tabla, const QList<std::pair<QString, QString>>& parametros)
{
    bool iguales = true;
    for (const auto& [nombre, valor] : parametros) {
        // Values are compared as text, and a parameter that is not there counts as different.
        const std::optional<core::Variant> actual = tabla.param(nombre);
        iguales = iguales && actual && actual->toString() == valor;
    }
    if (iguales)
        return;
    // The table is closed only when a value differs, so matching parameters keep the loaded rows.
    // After a change it stays closed: the caller opens it.
    tabla.close();
    for (const auto& [nombre, valor] : parametros)
        tabla.setParam(nombre, valor);
}

QString CodigoAgencia(const QString& texto)
{
    return RellenaIzquierda(texto.trimmed(), u"0"_s, 6);
}

bool EjecutaLista(const QString& clase, MemTable* destino, const QStringList& origen, const QStringList& campos,
                  const QStringList& camposEdits, const QList<QLineEdit*>& edits, const QString& orden, const QString& filtro,
                  bool restaura, const QString& nomMenu, const QString& captionMenu)
{
    // A class without a list factory answers false, so the callers leave their code boxes alone.
    const ListFormFactory fabrica = FabricaFormularioLista(clase);
    if (!fabrica)
        return false;
    return SeleccionaRegistro(fabrica, destino, origen, campos, camposEdits, edits, nomMenu, captionMenu, orden, filtro, restaura);
}

void ConectaCodigo(QObject& contexto, widgets::ButtonEdit& codigo, std::function<void()> salida, std::function<void()> lista)
{
    // The connections live no longer than contexto, which must therefore cover whatever the two
    // callbacks capture.
    QObject::connect(&codigo, &widgets::ButtonEdit::exited, &contexto, [salida = std::move(salida)] { TfFormBase::EjecutaComando(salida); });
    QObject::connect(&codigo, &widgets::ButtonEdit::buttonClicked, &contexto, [lista = std::move(lista)](int indice) {
        if (indice == 0)
            TfFormBase::EjecutaComando(lista);
    });
}

} // namespace reglascampos

namespace reglascampos {

namespace {

// Red while it asks for attention; else each colour group's own colour (a disabled control keeps
// its disabled one).
void pintaAtencion(QWidget& w, QPalette::ColorRole papel, bool atencion)
{
    static constexpr QPalette::ColorGroup grupos[]{QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    const QPalette propia = atencion ? QPalette() : QApplication::palette(&w);
    // When attention is asked for, all three groups turn red, the disabled one included.
    const auto color = [&](QPalette::ColorGroup g) { return atencion ? QColor(Qt::red) : propia.color(g, papel); };
    // A new palette sends change events down the widget and repaints it: only when a colour changes.
    const QPalette& actual = w.palette();
    if (std::ranges::all_of(grupos, [&](QPalette::ColorGroup g) { return actual.color(g, papel) == color(g); }))
        return;
    // Starting from the current palette leaves the widget's other colour roles untouched.
    QPalette paleta = actual;
    for (const QPalette::ColorGroup g : grupos)
        paleta.setColor(g, papel, color(g));
    w.setPalette(paleta);
}

} // namespace

void PintaImporte(widgets::CurrencyEdit& importe)
{
    const core::Variant valor = importe.value();
    // An amount that rounds to no cents is no amount.
    const double centimo = 0.5 * std::pow(10.0, -importe.decimals());
    // With two decimals the threshold is 0.005: 0.004 rounds to 0.00 and keeps its own colour,
    // while 0.006 rounds to 0.01 and turns red. The absolute value makes -0.01 red as well, and an
    // empty amount never is.
    pintaAtencion(importe, QPalette::Text, !valor.isEmpty() && std::abs(Redondea(importe.decimals(), valor.toDouble())) >= centimo);
}

void PintaMarca(QCheckBox& marca)
{
    pintaAtencion(marca, QPalette::WindowText, marca.isChecked());
}

void SumaPorteDebido(MemTable& fila)
{
    if (!Editable(fila))
        return;
    // An empty amount counts as zero, so a base of 100 without tax still gives a total of 100.
    const auto real = [&fila](const QString& c) { return fila.value(c).isEmpty() ? 0.0 : fila.value(c).toDouble(); };
    fila.setValue(u"F_PORTE_DEB"_s, Redondea(SesionActiva.DecimalesMoneda, real(u"F_BASE_IMP"_s) + real(u"F_IMPUESTO"_s)));
}

QString ReglaAgencia::Codigo() const
{
    return m_c.codigo->text();
}

bool ReglaAgencia::Cambiado() const
{
    return m_c.codigo->text() != m_c.form.strContenido();
}

// Answers nothing when the code did not change, otherwise whether it still differs after
// validation.
std::optional<bool> ReglaAgencia::Salida()
{
    MemTable& fila = m_c.fila();
    // The code is normalised before the comparison: if strContenido is 000012, typing 12 gives the
    // same code and no lookup is made.
    const QString codigo = CodigoAgencia(m_c.codigo->text());
    Escribe(fila, m_c.campo, codigo);
    m_c.codigo->setText(codigo);
    if (!Cambiado())
        return std::nullopt;
    ValidaCodigoTabla(m_c.agencias, &fila, {core::Variant(codigo)}, u"V_COD"_s, m_c.filtro, true, {u"V_COD"_s}, {m_c.campo},
                      {m_c.descripcion}, {u"V_NOM"_s});
    // The box is read back from the row, which the validation was given and may have changed; the
    // second comparison then sees the final code.
    m_c.codigo->setText(Texto(fila, m_c.campo));
    return Cambiado();
}

bool ReglaAgencia::Lista()
{
    MemTable& fila = m_c.fila();
    if (!EjecutaLista(u"TfManConsAgencias"_s, &fila, {u"V_COD"_s}, {m_c.campo}, {u"V_NOM"_s}, {m_c.descripcion}, u"V_NOM"_s, m_c.filtro,
                      true))
        return false;
    m_c.codigo->setText(Texto(fila, m_c.campo));
    return true;
}

// Copies the distributing branch of the current row of paises into the shipment row, so that table
// must already stand on the chosen country. A country that names no branch empties the field.
void ReglaPais::agenciaPais()
{
    MemTable& fila = m_c.fila();
    // Read before the write below, or the comparison would find no difference and the branch's
    // description would not be refreshed.
    const QString antes = Texto(fila, m_c.campoAgencia);
    const QString distribuye = Texto(m_c.paises, u"V_COD_AGE_DIST"_s);
    Escribe(fila, m_c.campoAgencia, distribuye);
    if (distribuye != antes)
        ValidaCodigoTabla(m_c.agencias, &fila, {core::Variant(distribuye)}, u"V_COD"_s, QString(), true, {u"V_COD"_s}, {m_c.campoAgencia},
                          {m_c.descripcionAgencia}, {u"V_NOM"_s});
}

// Looks the country up only when its code changed, and passes on to the branch only if the country
// was found and the code still differs after the lookup.
void ReglaPais::Salida()
{
    if (m_c.codigo->text() == m_c.form.strContenido())
        return;
    MemTable& fila = m_c.fila();
    const bool encontrado = ValidaCodigoTabla(m_c.paises, &fila, {core::Variant(m_c.codigo->text())}, u"V_COD"_s, QString(), false,
                                              {u"V_COD"_s}, {u"V_COD_PAIS"_s}, {m_c.descripcion}, {u"V_NOM"_s});
    m_c.codigo->setText(Texto(fila, u"V_COD_PAIS"_s));
    // An emptied or unknown country has no distributing branch: the destination branch stays.
    if (m_c.codigo->text() == m_c.form.strContenido() || !encontrado)
        return;
    agenciaPais();
}

bool ReglaPais::Lista()
{
    MemTable& fila = m_c.fila();
    if (!EjecutaLista(u"TfManConsPaises"_s, &fila, {u"V_COD"_s}, {u"V_COD_PAIS"_s}, {u"V_NOM"_s}, {m_c.descripcion}, u"V_NOM"_s, QString(),
                      false))
        return false;
    m_c.codigo->setText(Texto(fila, u"V_COD_PAIS"_s));
    if (m_c.codigo->text() != m_c.form.strContenido())
        agenciaPais();
    // Must follow the comparison above. Once set, leaving the box finds the chosen code unchanged
    // and Salida does not repeat the lookup.
    m_c.form.setStrContenido(m_c.codigo->text());
    return true;
}

} // namespace reglascampos
