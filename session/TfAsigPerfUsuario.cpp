#include "session/TfAsigPerfUsuario.h"

#include "data/QueryFragment.h"
#include "base/gorbvisual.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridFilterDialog.h"
#include "platform/widgets/GridTableView.h"
#include "session/DialogButtons.h"
#include "session/PermisosDialogos.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using querytext::quoted;

TfAsigPerfUsuario::TfAsigPerfUsuario(dataset::MemTable& perfiles, dataset::MemTable& tbAsigPerf, QWidget* parent)
    : TfFormBase(parent), m_perfiles(perfiles), m_tabla(tbAsigPerf)
{
    setObjectName(u"fAsigPerfUsuario"_s);
    setWindowTitle(u"Asignación de perfiles por usuario"_s);
    resize(640, 460);

    auto* contenido = new QWidget(this);
    auto* column = new QVBoxLayout(contenido);
    addTitlePainter(*column, contenido, *this);
    auto* barra = new QToolBar(contenido);
    barra->setObjectName(u"barAsigPerf"_s);
    const QList<std::pair<QString, QString>> botones{
        {u"bbtnPrimero"_s, u"Primero"_s},       {u"bbtnAnterior"_s, u"Anterior"_s},    {u"bbtnSiguiente"_s, u"Siguiente"_s},
        {u"bbtnUltimo"_s, u"Último"_s},         {u"bbtnAgrupar"_s, u"Agrupar"_s},      {u"bbtnExpandir"_s, u"Expandir"_s},
        {u"bbtnColapsar"_s, u"Colapsar"_s},     {u"bbtnBorraFiltros"_s, u"Borrar filtros"_s},
        {u"bbtnFiltroAv"_s, u"Filtro avanzado"_s}};
    for (const auto& boton : botones) {
        const QString nombre = boton.first;
        QAction* a = barra->addAction(boton.second);
        a->setObjectName(nombre);
        a->setCheckable(nombre == u"bbtnAgrupar"_s);
        connect(a, &QAction::triggered, this, [this, nombre] { pulsa(nombre); });
        m_botones.insert(nombre, a);
    }
    column->addWidget(barra);
    grAsigPerf = addTableGrid(*column, contenido, u"grAsigPerf"_s, m_tabla, {});
    tvAsigPerf = grAsigPerf->activeTableView();
    tvAsigPerf->addColumn(u"tvAsigPerfV_COD_AGE"_s, u"V_COD_AGE"_s, u"Agencia"_s)->setEditable(false);
    tvAsigPerf->addColumn(u"tvAsigPerfV_COD"_s, u"V_COD"_s, u"Código"_s)->setEditable(false);
    tvAsigPerf->addColumn(u"tvAsigPerfV_NOM"_s, u"V_NOM"_s, u"Usuario"_s)->setEditable(false);
    tvAsigPerf->addColumn(u"grdAsigPerfI_ID_PERF"_s, u"I_ID_PERF"_s, u"Perfil"_s)->setKind(widgets::GridColumn::Kind::ImageCombo);
    tvAsigPerf->addColumn(u"tvAsigPerfV_CREADO_POR"_s, u"V_CREADO_POR"_s, u"Creado por"_s)->setEditable(false);

    std::tie(bAcepta, bCancela) = addAcceptCancel(*column, contenido, *this);
    setContenido(contenido);
    PreparaRejillaPermisos(*grAsigPerf);
    tvAsigPerf->setFilterRowVisible(true);
    tvAsigPerf->setMultiSelect(true);

    // The grid's editor writes the chosen profile into the focused row; the selected rows follow.
    m_tabla.setFieldChangeHandler(u"I_ID_PERF"_s, [this](dataset::MemTable& t, const dataset::Field&) {
        if (m_asignando)
            return;
        // The selection as it is now: posting the row may reset it.
        const int id = t.value(u"I_ID_PERF"_s).toInt();
        const QStringList codigos = seleccionados();
        QMetaObject::invokeMethod(
            this, [this, id, codigos] { EjecutaComando([this, id, codigos] { asigna(id, codigos); }); }, Qt::QueuedConnection);
    });
}

TfAsigPerfUsuario::~TfAsigPerfUsuario()
{
    m_tabla.setFieldChangeHandler(u"I_ID_PERF"_s, {});
    tvAsigPerf->setTable(nullptr);
}

void TfAsigPerfUsuario::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setDialogKeyHelp(*this, {grAsigPerf}, bAcepta, bCancela);
}

void TfAsigPerfUsuario::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE"_s);
}

void TfAsigPerfUsuario::FormShow()
{
    TfFormBase::FormShow();
    const QString tabla = m_perfiles.logicalName();
    const QString columnaPropietario = tabla == u"ACC_PERFILES_AGE"_s ? u"V_COD_AGE"_s
                                     : tabla == u"ACC_PERFILES_CR"_s  ? u"V_COD_CR"_s
                                                                      : QString();
    const int id = m_perfiles.fieldIndex(u"I_ID"_s);
    const int des = m_perfiles.fieldIndex(u"V_DES"_s);
    const int propietario = columnaPropietario.isEmpty() ? -1 : m_perfiles.fieldIndex(columnaPropietario);
    QList<widgets::GridColumn::ImageItem> items;
    m_propietarios.clear();
    for (int i = 0; i < m_perfiles.recordCount(); ++i) {
        const int perfil = m_perfiles.valueAt(i, id).toInt();
        items.append({perfil, des >= 0 ? m_perfiles.valueAt(i, des).toString() : QString(), -1});
        m_propietarios.insert(perfil, propietario >= 0 ? m_perfiles.valueAt(i, propietario).toString() : QString());
    }
    tvAsigPerf->columnByName(u"grdAsigPerfI_ID_PERF"_s)->setImageItems(items);
    m_tabla.setIndexFieldNames(u"V_COD_AGE"_s);
}

QString TfAsigPerfUsuario::creadoPor(int idPerfil) const
{
    const QString tabla = m_perfiles.logicalName();
    const QString propietario = m_propietarios.value(idPerfil);
    if (tabla == u"ACC_PERFILES_AGE"_s && propietario != u" "_s)
        return u"Agencia"_s;
    if (tabla == u"ACC_PERFILES_CR"_s && propietario != u" "_s)
        return u"Centro regional"_s;
    return u"Administrador"_s;
}

QStringList TfAsigPerfUsuario::seleccionados() const
{
    QStringList codigos;
    const widgets::GridColumn* cod = tvAsigPerf->columnByField(u"V_COD"_s);
    for (int fila : tvAsigPerf->selectedRows())
        codigos.append(tvAsigPerf->cellValue(fila, cod).toString());
    if (codigos.isEmpty() && !m_tabla.isEmpty())
        codigos.append(m_tabla.value(u"V_COD"_s).toString());
    return codigos;
}

void TfAsigPerfUsuario::AsignaPerfil(int idPerfil)
{
    asigna(idPerfil, seleccionados());
}

void TfAsigPerfUsuario::asigna(int idPerfil, const QStringList& codigos)
{
    if (m_tabla.state() == dataset::MemTable::State::Edit || m_tabla.state() == dataset::MemTable::State::Insert)
        m_tabla.post();
    m_asignando = true;
    const auto fin = qScopeGuard([this] { m_asignando = false; });
    const QString texto = creadoPor(idPerfil);
    const dataset::MemTable::Bookmark actual = m_tabla.bookmark();
    for (const QString& codigo : codigos) {
        if (!m_tabla.locate(u"V_COD"_s, codigo))
            continue;
        m_tabla.edit();
        m_tabla.setValue(u"I_ID_PERF"_s, idPerfil);
        m_tabla.setValue(u"V_CREADO_POR"_s, texto);
        m_tabla.post();
    }
    if (m_tabla.bookmarkValid(actual))
        m_tabla.gotoBookmark(actual);
}

QString TfAsigPerfUsuario::ColumnaPerfil(const QString& tablaPerfiles)
{
    if (tablaPerfiles == u"ACC_PERFILES_ADM"_s)
        return u"I_ID_PERF_ADM"_s;
    if (tablaPerfiles == u"ACC_PERFILES_CR"_s)
        return u"I_ID_PERF_CR"_s;
    return u"I_ID_PERF_AGE"_s;
}

QString TfAsigPerfUsuario::Sentencias(const QString& tablaPerfiles, const dataset::MemTable& tbAsigPerf)
{
    const QString columna = ColumnaPerfil(tablaPerfiles);
    const int perfil = tbAsigPerf.fieldIndex(u"I_ID_PERF"_s);
    const int cod = tbAsigPerf.fieldIndex(u"V_COD"_s);
    QStringList sentencias;
    for (const dataset::Change& cambio : tbAsigPerf.changeLog().changes()) {
        if (cambio.type == dataset::ChangeType::Delete)
            continue;
        const QList<core::Variant>& v = cambio.newValues;
        sentencias.append(u"UPDATE USUARIOS SET "_s + columna + u" = "_s + QString::number(v.value(perfil).toInt64())
                          + u" WHERE V_COD = "_s + quoted(v.value(cod).toString()));
    }
    return sentencias.join(u' ');
}

void TfAsigPerfUsuario::pulsa(const QString& nombre)
{
    QAction* boton = m_botones.value(nombre);
    if (!boton || !boton->isVisible() || !boton->isEnabled())
        return;
    EjecutaComando([this, nombre] {
        if (nombre == u"bbtnPrimero"_s)
            m_tabla.first();
        else if (nombre == u"bbtnAnterior"_s)
            m_tabla.prior();
        else if (nombre == u"bbtnSiguiente"_s)
            m_tabla.next();
        else if (nombre == u"bbtnUltimo"_s)
            m_tabla.last();
        else if (nombre == u"bbtnAgrupar"_s)
            MuestraAgrupacion(*tvAsigPerf, m_botones.value(nombre)->isChecked());
        else if (nombre == u"bbtnExpandir"_s)
            tvAsigPerf->expandAll();
        else if (nombre == u"bbtnColapsar"_s)
            tvAsigPerf->collapseAll();
        else if (nombre == u"bbtnBorraFiltros"_s)
            tvAsigPerf->clearFilter();
        else if (nombre == u"bbtnFiltroAv"_s)
            widgets::GridFilterDialog::edit(*tvAsigPerf, this);
    });
}

void TfAsigPerfUsuario::done(int resultado)
{
    const bool aceptar = resultado == QDialog::Accepted;
    if (!CierrePermitido(aceptar, *bAcepta, m_tabla))
        return;
    if (aceptar && m_tabla.hasChanges() && !EnviaSentencias(Sentencias(m_perfiles.logicalName(), m_tabla)))
        return;
    TfFormBase::done(resultado);
}
