/*
 * Builds a read-only window over one record, entirely from an EntidadModificaciones. The
 * constructor creates an editor for each field and a check box for each mark and binds them to a
 * single data source. FormCreate attaches the record's table to that source later, so the window
 * can be constructed before the table is available. CargaAyudasTeclado goes back through the
 * source to reach the editors.
 */
#include "framework/forms/TfModifDestBase.h"

#include "base/appStrs.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The editor's name: its kind's prefix and the field's words without the column prefix, each
// capitalised (V_CP_DES_ANT: cdbeCpDesAnt).
QString tfModifDestBaseNombre(const QString& prefijo, const QString& campo)
{
    // The loop below starts at 1 to skip the column prefix: V_CP_DES_ANT splits into V, CP, DES
    // and ANT, and with the prefix lb gives lbCpDesAnt. A field without an underscore yields the
    // bare prefix. The first letter of each word is kept as written, so the capitals rely on
    // column names in upper case.
    QString nombre = prefijo;
    const QStringList palabras = campo.split(u'_');
    for (qsizetype i = 1; i < palabras.size(); ++i)
        nombre += palabras[i].left(1) + palabras[i].mid(1).toLower();
    return nombre;
}

} // namespace

TfModifDestBase::TfModifDestBase(EntidadModificaciones entidad, QWidget* parent) : TfFormBase(parent), m_entidad(std::move(entidad))
{
    setWindowTitle(m_entidad.titulo);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_fuente = new widgets::DataSource(this);
    m_fuente->setObjectName(m_entidad.fuenteDatos);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    // A group of label and editor pairs, two pairs a line. The editors are disabled: a bound editor
    // takes its read-only state from whether it could write the field.
    for (const GrupoModificaciones& g : m_entidad.grupos) {
        auto* caja = new QGroupBox(g.titulo, contenido);
        caja->setObjectName(g.nombre);
        auto* rejilla = new QGridLayout(caja);
        int i = 0;
        for (const CampoModificacion& c : g.campos) {
            // Both pointers end up on the same object: the layout and the label need its QWidget
            // side, the data source its Editor side.
            QWidget* control = nullptr;
            widgets::Editor* editor = nullptr;
            if (c.campo.startsWith(u"SD_")) {
                auto* hora = new widgets::TimeEdit(caja);
                hora->setObjectName(tfModifDestBaseNombre(u"cdbte"_s, c.campo));
                control = hora;
                editor = hora;
            } else if (c.campo.startsWith(u"D_")) {
                auto* fecha = new widgets::DateEdit(caja);
                fecha->setObjectName(tfModifDestBaseNombre(u"cdbde"_s, c.campo));
                control = fecha;
                editor = fecha;
            } else {
                auto* texto = new widgets::TextEdit(caja);
                texto->setObjectName(tfModifDestBaseNombre(u"cdbe"_s, c.campo));
                control = texto;
                editor = texto;
            }
            control->setEnabled(false);
            m_fuente->bind(editor, c.campo);
            auto* l = new QLabel(c.etiqueta, caja);
            l->setObjectName(tfModifDestBaseNombre(u"lb"_s, c.campo));
            l->setBuddy(control);
            rejilla->addWidget(l, i / 2, (i % 2) * 2);
            rejilla->addWidget(control, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        // Columns 1 and 3 hold the editors, which share the spare width while the labels keep
        // their own.
        rejilla->setColumnStretch(1, 1);
        rejilla->setColumnStretch(3, 1);
        columna->addWidget(caja);
        m_grupos.push_back(caja);
    }
    for (const MarcaModificacion& m : m_entidad.marcas) {
        auto* marca = new widgets::CheckBox(m.caption, contenido);
        marca->setObjectName(m.nombre);
        marca->setEnabled(false);
        m_fuente->bind(marca, m.campo);
        columna->addWidget(marca);
        m_marcas.push_back(marca);
    }

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    bCerrar->setDefault(true);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);

    connect(bCerrar, &QPushButton::clicked, this, &TfModifDestBase::reject);
}

void TfModifDestBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    // Editor is not itself a QObject type here, so the cast crosses from it to the QObject side of
    // the same widget.
    if (!m_entidad.ayudaCampos.isEmpty())
        for (widgets::Editor* editor : m_fuente->editors())
            setAyudaTeclado(dynamic_cast<QObject*>(editor), m_entidad.ayudaCampos);
    setAyudaTeclado(bCerrar, rsTeclaIntroEscCerrar.text());
}

void TfModifDestBase::FormCreate()
{
    TfFormBase::FormCreate();
    // The function is tested first because calling an empty std::function throws. Without a
    // function, or when it returns null, no table is set and the window still opens.
    if (dataset::MemTable* tabla = m_entidad.tabla ? m_entidad.tabla() : nullptr)
        m_fuente->setTable(tabla);
}
