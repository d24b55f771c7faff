/*
 * Lets the user pick one shipment from a dataset and returns its three-part key. SeleccionaEnvio
 * lends the caller's dataset to the window; when shown, the window copies the key columns into
 * m_filas, its own table, and the grid works on that copy. Aceptar or a double click accepts, and
 * EnvioSeleccionado then reads the key from the grid. The dataset must be set before exec, since
 * the copy is made in FormShow.
 */
#include "shipments/routines/TfEnvioSeleccion.h"

#include "base/gorbvisual.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the fields of m_filas, the grid columns and the copy alike. A field added here must also
// exist in the caller's dataset, and one that belongs to the key must be added to
// EnvioSeleccionado too.
const std::pair<const char16_t*, const char16_t*> columnasEnvioSeleccion[] = {
    {u"V_COD_AGE_CARGO", u"Agencia cargo"},
    {u"V_COD_AGE_ORI", u"Agencia origen"},
    {u"V_ALBARAN", u"Albarán"},
};

} // namespace

TfEnvioSeleccion::TfEnvioSeleccion(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvioSeleccion"_s);
    setWindowTitle(u"Selecciona un envío"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    resize(420, 300);

    QList<dataset::Field> campos;
    for (const auto& [nombre, caption] : columnasEnvioSeleccion)
        campos.append(dataset::Field(QString::fromUtf16(nombre), dataset::FieldType::String, 10));
    m_filas.setFields(campos);
    // The rows come from copiaEnvios alone, so the table has nothing to fetch.
    m_filas.setFetchEnabled(false);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    grEnvioSeleccion = new widgets::Grid(contenido);
    grEnvioSeleccion->setObjectName(u"grEnvioSeleccion"_s);
    grdEnvioSeleccion = new widgets::GridTableView;
    grdEnvioSeleccion->setObjectName(u"grdEnvioSeleccion"_s);
    grdEnvioSeleccion->setTable(&m_filas);
    for (const auto& [nombre, caption] : columnasEnvioSeleccion) {
        const QString campo = QString::fromUtf16(nombre);
        grdEnvioSeleccion->addColumn(u"grdEnvioSeleccion"_s + campo, campo, QString::fromUtf16(caption));
    }
    grdEnvioSeleccion->setCellDoubleClickHandler([this] { accept(); });
    grEnvioSeleccion->addLevel(grdEnvioSeleccion, u"lvEnvioSeleccion"_s);
    columna->addWidget(grEnvioSeleccion, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAceptar = new QPushButton(u"Aceptar"_s, contenido);
    bAceptar->setObjectName(u"bAceptar"_s);
    bAceptar->setDefault(true);
    bCancelar = new QPushButton(u"Cancelar"_s, contenido);
    bCancelar->setObjectName(u"bCancelar"_s);
    botones->addWidget(bAceptar);
    botones->addWidget(bCancelar);
    columna->addLayout(botones);
    setContenido(contenido);

    connect(bAceptar, &QPushButton::clicked, this, &TfEnvioSeleccion::accept);
    connect(bCancelar, &QPushButton::clicked, this, &TfEnvioSeleccion::reject);
    fEnvioSeleccion = this;
}

TfEnvioSeleccion::~TfEnvioSeleccion()
{
    // Members are destroyed before the base class deletes the child widgets, so the view must let
    // go of m_filas here or it would outlive its table.
    grdEnvioSeleccion->setTable(nullptr);
    if (fEnvioSeleccion == this)
        fEnvioSeleccion = nullptr;
}

void TfEnvioSeleccion::FormCreate()
{
    TfFormBase::FormCreate();
    ConfiguraRejilla(*grdEnvioSeleccion, true, false, false, false);
}

void TfEnvioSeleccion::FormShow()
{
    TfFormBase::FormShow();
    // The window returns a single key, so the multiple selection action is hidden where the form
    // has one.
    if (QAction* multiple = accion(u"acSeleccionMultiple"_s))
        multiple->setVisible(false);
    copiaEnvios();
}

void TfEnvioSeleccion::copiaEnvios()
{
    // Closed and reopened to empty it, so showing the window again does not repeat rows. With a
    // null or inactive dataset the list stays empty.
    m_filas.close();
    m_filas.open();
    if (!m_envios || !m_envios->isActive())
        return;
    grdEnvioSeleccion->beginUpdate();
    // Controls are disabled before the walk, so those tied to the caller's dataset do not follow
    // it row by row.
    m_envios->disableControls();
    const dataset::MemTable::Bookmark actual = m_envios->bookmark();
    // Runs on every way out, exceptions included. The position is restored before the controls are
    // enabled, so they wake on the row they had left.
    const auto restaura = qScopeGuard([&] {
        if (m_envios->bookmarkValid(actual))
            m_envios->gotoBookmark(actual);
        m_envios->enableControls();
        grdEnvioSeleccion->endUpdate();
    });
    for (m_envios->first(); !m_envios->eof(); m_envios->next()) {
        m_filas.append();
        for (const auto& [nombre, caption] : columnasEnvioSeleccion) {
            const QString campo = QString::fromUtf16(nombre);
            m_filas.setValue(campo, m_envios->value(campo).toString());
        }
        m_filas.post();
    }
    m_filas.first();
}

std::optional<TClaveEnvio> TfEnvioSeleccion::EnvioSeleccionado() const
{
    const QList<int> seleccionadas = grdEnvioSeleccion->selectedRows();
    // A selected row comes before the focused one, and the first counts if there are several. With
    // neither, or on an empty list, the range test below gives no key.
    const int fila = seleccionadas.isEmpty() ? grdEnvioSeleccion->focusedRow() : seleccionadas.first();
    if (fila < 0 || fila >= grdEnvioSeleccion->rowCount())
        return std::nullopt;
    // Cells are found by field name, so the key does not depend on the order of the columns.
    const auto texto = [&](const char16_t* campo) {
        return grdEnvioSeleccion->cellValue(fila, grdEnvioSeleccion->columnByField(QString::fromUtf16(campo))).toString();
    };
    return TClaveEnvio{texto(u"V_COD_AGE_CARGO"), texto(u"V_COD_AGE_ORI"), texto(u"V_ALBARAN")};
}

// Empty both on cancel and on accepting without a row. The window borrows the dataset for this
// call and only moves its cursor for the copy, so the caller must locate the chosen shipment by
// the key.
std::optional<TClaveEnvio> SeleccionaEnvio(dataset::MemTable& envios)
{
    const std::unique_ptr<TfEnvioSeleccion> ventana(TfFormBase::Nuevo<TfEnvioSeleccion>());
    ventana->setEnvios(&envios);
    if (ventana->exec() != QDialog::Accepted)
        return std::nullopt;
    return ventana->EnvioSeleccionado();
}
