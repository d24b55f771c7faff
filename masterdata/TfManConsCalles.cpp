/*
 * Lists one town's streets and narrows them as the user types a name or picks a search kind. Busca
 * fetches from the server only when the town changes; the caller's filter and the typed street are
 * applied to the rows already in tbConsCallesCan. BuscaCalle is the modal entry: it presets
 * filter, text and search kind, shows the form and copies the chosen row out. The town comes from
 * setPoblacion, which must be called before the form is shown.
 */
#include "masterdata/TfManConsCalles.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

TfManConsCalles::TfManConsCalles(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsCalles"_s);
    setWindowTitle(u"Consulta de calles"_s);

    auto* panel = new QWidget(this);
    panel->setObjectName(u"pnFiltroBusqueda"_s);
    auto* fila = new QHBoxLayout(panel);
    const auto edicion = [panel, fila](const QString& nombre, const QString& titulo, int estira) {
        auto* etiqueta = new QLabel(titulo, panel);
        auto* edit = new widgets::TextEdit(panel);
        edit->setObjectName(nombre);
        etiqueta->setBuddy(edit);
        fila->addWidget(etiqueta);
        fila->addWidget(edit, estira);
        return edit;
    };
    edCalle = edicion(u"edCalle"_s, u"[F2] Calle"_s, 1);
    edNumero = edicion(u"edNumero"_s, u"[F8] Número"_s, 0);
    edLetra = edicion(u"edLetra"_s, u"[Alt+F8] Letra"_s, 0);
    rgTipoBusq = new QGroupBox(u" Tipo de búsqueda (se aplica solo a la calle) "_s, panel);
    rgTipoBusq->setObjectName(u"rgTipoBusq"_s);
    tipoBusq = CreaTipoBusqueda(*rgTipoBusq);
    fila->addWidget(rgTipoBusq);
    // Inserting at the grid's own index puts the panel just above it: with the grid at 0, the
    // panel takes 0 and the grid moves to 1.
    if (auto* columna = qobject_cast<QVBoxLayout*>(grManBase()->parentWidget()->layout()))
        columna->insertWidget(columna->indexOf(grManBase()), panel);

    connect(edCalle, &QLineEdit::returnPressed, this, [this] { EjecutaComando([this] { Busca(); }); });
    // idClicked comes from user clicks only, so the setChecked in BuscaCalle does not start a
    // search.
    connect(tipoBusq, &QButtonGroup::idClicked, this, [this] { EjecutaComando([this] { Busca(); }); });
}

void TfManConsCalles::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmConsultas);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmConsultas->tbConsCallesCan);
    const std::pair<const char*, const char*> columnas[] = {
        {"V_CP", "C.P."},
        {"V_COD_AGE", "Age."},
        {"V_TIPO_VIA", "Vía"},
        {"V_NOM_VIA", "Nombre Vía"},
        {"I_NUM_IMPAR_INF", "Número Impar Inferior"},
        {"V_LET_IMPAR_INF", "Letra Impar Inferior"},
        {"I_NUM_IMPAR_SUP", "Número Impar Superior"},
        {"V_LET_IMPAR_SUP", "Letra Impar Superior"},
        {"I_NUM_PAR_INF", "Número Par Inferior"},
        {"V_LET_PAR_INF", "Letra Par Inferior"},
        {"I_NUM_PAR_SUP", "Número Par Superior"},
        {"V_LET_PAR_SUP", "Letra Par Superior"},
    };
    // Titles hold accented letters and need UTF-8 decoding; field names are plain ASCII. V_CP
    // gives the column name grdManBaseDatosV_CP.
    for (const auto& [campo, titulo] : columnas)
        vista->addColumn(u"grdManBaseDatos"_s + QLatin1String(campo), QLatin1String(campo), QString::fromUtf8(titulo));
    // Busca opens the table itself, once AddSQL names the town.
    setAbreTabla(false);
}

void TfManConsCalles::FormShow()
{
    TfManBase::FormShow();
    // Runs even with no street typed, which lists all the town's streets that the caller's filter
    // lets through.
    Busca();
    edCalle->setFocus();
}

void TfManConsCalles::Busca()
{
    MemTable& t = fcdmConsultas->tbConsCallesCan;
    // The server gives the town's streets; the caller's filter and the typed street narrow them here.
    const QString addSQL = querytext::FiltraCallesPoblacion(querytext::whereStreetTown(m_poblacion.toInt()));
    // AddSQL doubles as the record of which town is loaded: the same text on an open table means
    // no new fetch.
    if (!t.isActive() || t.param(u"AddSQL"_s).value_or(core::Variant()).toString() != addSQL) {
        t.close();
        t.setParam(u"AddSQL"_s, addSQL);
        t.open();
    }
    QStringList condiciones;
    // The parentheses keep an "or" inside the caller's filter from mixing with the street
    // condition joined by "and".
    if (!m_filtro.isEmpty())
        condiciones.append(u'(' + m_filtro + u')');
    if (const QString calle = edCalle->text().trimmed(); !calle.isEmpty())
        condiciones.append(querytext::like(u"V_NOM_VIA"_s, Patron(calle, tipoBusq->checkedId())));
    t.setFiltered(false);
    t.setFilterCaseInsensitive(true);
    t.setFilter(condiciones.join(u" and "_s));
    // With neither filter nor street the condition list is empty and filtering stays off.
    t.setFiltered(!condiciones.isEmpty());
}

bool TfManConsCalles::BuscaCalle(MemTable* tabla, const QStringList& camposLista, const QStringList& camposDestino,
                                 const QStringList& camposListaEdits, const QList<QLineEdit*>& edits,
                                 const QString& campoNumero, const QString& filtro, const QString& calle, int tipoBusqueda)
{
    setModo(TModo::moBusqCons);
    setNomMenu(QString());
    setCaptionMenu(QString());
    m_filtro = filtro;
    edCalle->setText(calle);
    // An id without a button yields null, and the search kind stays as it was.
    if (QAbstractButton* b = tipoBusq->button(tipoBusqueda))
        b->setChecked(true);
    const bool elegida = muestraModal();
    if (elegida) {
        CopiaFilaElegida(fcdmConsultas->tbConsCallesCan, tabla, camposLista, camposDestino, camposListaEdits, edits);
        // The number and letter are joined as typed: "12" and "B" store "12B". This must come
        // before the edits are cleared below.
        if (tabla && !campoNumero.isEmpty())
            tabla->setValue(campoNumero, QString(edNumero->text() + edLetra->text()));
    }
    edCalle->clear();
    edNumero->clear();
    edLetra->clear();
    return elegida;
}
