/*
 * Finds towns by name pattern or by whole postcode, fetching from the server on each search. Busca
 * turns the typed text and the chosen mode into the AddSQL parameter of tbConsPoblaCan and reopens
 * the table. BuscaPoblacion is the modal entry: it presets text, search kind and mode, shows the
 * form, copies the chosen row out and closes the table.
 */
#include "masterdata/TfManConsPobla.h"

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
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

TfManConsPobla::TfManConsPobla(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsPobla"_s);
    setWindowTitle(u"Consulta de poblaciones"_s);

    auto* panel = new QWidget(this);
    panel->setObjectName(u"pnFiltroBusqueda"_s);
    auto* fila = new QHBoxLayout(panel);
    rgTipoBusq = new QGroupBox(u" Tipo de búsqueda "_s, panel);
    rgTipoBusq->setObjectName(u"rgTipoBusq"_s);
    tipoBusq = CreaTipoBusqueda(*rgTipoBusq);
    fila->addWidget(rgTipoBusq);
    rgBuscarPor = new QGroupBox(u" Buscar por ([F8] Cambia) "_s, panel);
    rgBuscarPor->setObjectName(u"rgBuscarPor"_s);
    buscarPor = new QButtonGroup(rgBuscarPor);
    auto* opciones = new QHBoxLayout(rgBuscarPor);
    auto* rbPoblacion = new QRadioButton(u"Población"_s, rgBuscarPor);
    rbPoblacion->setObjectName(u"rbPoblacion"_s);
    auto* rbCodPostal = new QRadioButton(u"Código Postal"_s, rgBuscarPor);
    rbCodPostal->setObjectName(u"rbCodPostal"_s);
    // Ids 0 and 1 are what porPoblacion and BuscaPoblacion test and select, so they must change
    // together.
    buscarPor->addButton(rbPoblacion, 0);
    buscarPor->addButton(rbCodPostal, 1);
    rbPoblacion->setChecked(true);
    opciones->addWidget(rbPoblacion);
    opciones->addWidget(rbCodPostal);
    fila->addWidget(rgBuscarPor);
    lbDato = new QLabel(panel);
    lbDato->setObjectName(u"lbDato"_s);
    edDato = new widgets::TextEdit(panel);
    edDato->setObjectName(u"edDato"_s);
    lbDato->setBuddy(edDato);
    fila->addWidget(lbDato);
    fila->addWidget(edDato, 1);
    // Needs the checked radio button and lbDato, both made above.
    muestraModoBusqueda();
    // The panel takes the grid's index in the column, which pushes the grid one place down.
    if (auto* columna = qobject_cast<QVBoxLayout*>(grManBase()->parentWidget()->layout()))
        columna->insertWidget(columna->indexOf(grManBase()), panel);

    connect(edDato, &QLineEdit::returnPressed, this, [this] { EjecutaComando([this] { Busca(); }); });
    connect(tipoBusq, &QButtonGroup::idClicked, this, [this] { EjecutaComando([this] { Busca(); }); });
    // Changing mode empties the text, since a name is no use as a postcode, and runs no search;
    // the rows found before stay until the next one.
    connect(buscarPor, &QButtonGroup::idClicked, this, [this] {
        muestraModoBusqueda();
        edDato->clear();
        edDato->setFocus();
    });
}

void TfManConsPobla::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmConsultas);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmConsultas->tbConsPoblaCan);
    vista->addColumn(u"grdManBaseDatosV_POB"_s, u"V_POB"_s, u"Población"_s);
    vista->addColumn(u"grdManBaseDatosV_COD_PRO"_s, u"V_COD_PRO"_s, u"Prov."_s);
    vista->addColumn(u"grdManBaseDatosV_CP"_s, u"V_CP"_s, u"C.P."_s);
    vista->addColumn(u"grdManBaseDatosV_COD_AGE"_s, u"V_COD_AGE"_s, u"Age."_s);
    vista->addColumn(u"grdManBaseDatosF_KM"_s, u"F_KM"_s, u"Kilómetros"_s);
    // Fetched only by a search: the whole table is never asked for.
    setAbreTabla(false);
}

void TfManConsPobla::FormShow()
{
    TfManBase::FormShow();
    // Searches at once only when a caller has preset a text; otherwise the form opens with nothing
    // fetched.
    if (!edDato->text().trimmed().isEmpty())
        Busca();
    edDato->setFocus();
}

bool TfManConsPobla::porPoblacion() const
{
    // Name search is the default: checkedId is -1 when no button is checked, and that also counts
    // as by name.
    return buscarPor->checkedId() != 1;
}

void TfManConsPobla::muestraModoBusqueda()
{
    lbDato->setText(porPoblacion() ? u"[F2] Población"_s : u"[F2] Código postal"_s);
}

void TfManConsPobla::Busca()
{
    MemTable& t = fcdmConsultas->tbConsPoblaCan;
    const QString dato = edDato->text().trimmed();
    // Closing first means an empty text leaves an empty list instead of the previous result, and
    // makes the reopening below fetch with the new parameter.
    t.close();
    if (dato.isEmpty())
        return;
    // A postcode is looked up whole; a name by the search kind's pattern.
    const QString addSQL = porPoblacion()
        ? querytext::FiltraPoblacionesNombre(querytext::whereTownLike(Patron(dato, tipoBusq->checkedId())))
        : querytext::FiltraPoblacionesCP(querytext::wherePostcode(dato));
    t.setParam(u"AddSQL"_s, addSQL);
    t.open();
}

bool TfManConsPobla::BuscaPoblacion(MemTable* tabla, const QStringList& camposLista, const QStringList& camposDestino,
                                    const QStringList& camposListaEdits, const QList<QLineEdit*>& edits, const QString& dato,
                                    int tipoBusqueda, bool porPoblacion)
{
    setModo(TModo::moBusqCons);
    setNomMenu(QString());
    setCaptionMenu(QString());
    edDato->setText(dato);
    // An unknown search kind yields null and leaves the current choice.
    if (QAbstractButton* b = tipoBusq->button(tipoBusqueda))
        b->setChecked(true);
    // The porPoblacion parameter hides the method of that name here. setChecked does not emit
    // idClicked, so the preset text survives, but the label has to be refreshed by the call below.
    buscarPor->button(porPoblacion ? 0 : 1)->setChecked(true);
    muestraModoBusqueda();
    const bool elegida = muestraModal();
    MemTable& t = fcdmConsultas->tbConsPoblaCan;
    if (elegida)
        CopiaFilaElegida(t, tabla, camposLista, camposDestino, camposListaEdits, edits);
    // Comes after the copy, which reads the chosen row from the open table. Closing also keeps
    // this result from showing in the next call.
    t.close();
    return elegida;
}
