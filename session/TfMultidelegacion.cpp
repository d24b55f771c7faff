#include "session/TfMultidelegacion.h"

#include "data/QueryFragment.h"
#include "base/appGlobales.h"
#include "base/gorbvisual.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "session/DialogButtons.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The lookup's columns the grid shows, with their captions.
const std::pair<const char16_t*, const char16_t*> columnas[] = {
    {u"V_COD", u"Código"},          {u"V_NOM", u"Nombre"},         {u"V_COD_CR", u"Centro regional"},
    {u"B_ACTIVA", u"Activa"},       {u"B_CANALIZA", u"Canaliza"},   {u"V_RAZ_SOC", u"Razón social"},
    {u"V_POB", u"Población"},       {u"V_DIR", u"Dirección"},      {u"V_CP", u"Código postal"},
    {u"V_COD_PRO", u"Provincia"},   {u"V_TLF", u"Teléfono"},       {u"V_TLF_TRAF", u"Teléfono tráfico"},
    {u"V_FAX", u"Fax"},             {u"V_TLF_URG", u"Teléfono urgencias"},
};

} // namespace

TfMultidelegacion::TfMultidelegacion(dataset::MemTable& agencias, dataset::MemTable& permitidas, QWidget* parent)
    : TfFormBase(parent), m_agencias(agencias), m_permitidas(permitidas)
{
    setObjectName(u"fMultidelegacion"_s);
    setWindowTitle(u"Cambio multidelegación"_s);
    resize(760, 420);

    auto* contenido = new QWidget(this);
    auto* column = new QVBoxLayout(contenido);
    pbxTitulo = addTitlePainter(*column, contenido, *this);
    grAgencias = addTableGrid(*column, contenido, u"grAgencias"_s, m_agencias, [this] { accept(); });
    tvAgencias = grAgencias->activeTableView();
    for (const auto& [nombre, caption] : columnas)
        if (const QString campo = QString::fromUtf16(nombre); m_agencias.hasField(campo))
            tvAgencias->addColumn(u"tvAgencias"_s + campo, campo, QString::fromUtf16(caption));
    tvAgencias->setFilterRowVisible(true);

    auto* botones = new QHBoxLayout;
    const QList<QPushButton*> b = addDialogButtons(
        *botones, contenido,
        {{u"bConectar"_s, u"Conectar"_s}, {u"bCerrar"_s, u"Cerrar"_s}, {u"bDelegacionPropia"_s, u"Delegación propia"_s}});
    bConectar = b[0];
    bCerrar = b[1];
    bDelegacionPropia = b[2];
    column->addLayout(botones);
    setContenido(contenido);

    connect(bConectar, &QPushButton::clicked, this, &TfMultidelegacion::accept);
    connect(bCerrar, &QPushButton::clicked, this, &TfMultidelegacion::reject);
    connect(bDelegacionPropia, &QPushButton::clicked, this, [this] { EjecutaComando([this] { DelegacionPropia(); }); });
    fMultidelegacion = this;
}

TfMultidelegacion::~TfMultidelegacion()
{
    tvAgencias->setTable(nullptr);
    if (fMultidelegacion == this)
        fMultidelegacion = nullptr;
}

void TfMultidelegacion::FormShow()
{
    TfFormBase::FormShow();
    if (!m_agencias.isActive())
        m_agencias.open();
    m_permitidas.close();
    m_permitidas.setParam(u"V_COD_USU"_s, SesionActiva.CodUsuario);
    m_permitidas.open();

    m_condicion.clear();
    if (!m_permitidas.isEmpty()) {
        QStringList ramas{SesionActiva.CodAgenciaLogin};
        const int campo = m_permitidas.fieldIndex(u"V_COD_AGE"_s);
        for (int i = 0; i < m_permitidas.recordCount(); ++i)
            ramas.append(m_permitidas.valueAt(i, campo).toString());
        m_condicion = querytext::equalsAny(u"V_COD"_s, ramas);
    }

    QueryFragment filtro(QueryFragment::Start::None);
    if (SesionActiva.TipoUsuarioLogin == u"2")
        filtro.add(querytext::equals(u"V_COD_CR"_s, SesionActiva.CodCentroRegionalLogin));
    filtro.add(m_condicion);
    if (!filtro.isEmpty()) {
        m_filtroGuardado = true;
        m_filtrada = m_agencias.isFiltered();
        m_filtro = m_agencias.filter();
        m_agencias.setFiltered(false);
        m_agencias.setFilter(filtro.text());
        m_agencias.setFiltered(true);
    }
    m_agencias.setIndexFieldNames(u"V_COD"_s);
    m_agencias.first();
}

bool TfMultidelegacion::hayFilas() const
{
    return tvAgencias->rowCount() > 0;
}

void TfMultidelegacion::Conectar()
{
    if (!hayFilas())
        return;
    SesionActiva.CodAgencia = m_agencias.value(u"V_COD"_s).toString();
    SesionActiva.CodCentroRegional = m_agencias.value(u"V_COD_CR"_s).toString();
    SesionActiva.TipoUsuario = SesionActiva.CodAgencia != SesionActiva.CodAgenciaLogin ? u"1"_s : SesionActiva.TipoUsuarioLogin;
    TfFormBase::accept();
}

void TfMultidelegacion::DelegacionPropia()
{
    if (!hayFilas())
        return;
    SesionActiva.CodAgencia = SesionActiva.CodAgenciaLogin;
    SesionActiva.CodCentroRegional = SesionActiva.CodCentroRegionalLogin;
    SesionActiva.TipoUsuario = SesionActiva.TipoUsuarioLogin;
    TfFormBase::accept();
}

void TfMultidelegacion::accept()
{
    EjecutaComando([this] { Conectar(); });
}

void TfMultidelegacion::done(int result)
{
    if (m_filtroGuardado) {
        m_filtroGuardado = false;
        m_agencias.setFiltered(false);
        m_agencias.setFilter(m_filtro);
        m_agencias.setFiltered(m_filtrada);
    }
    m_agencias.setIndexFieldNames(QString());
    TfFormBase::done(result);
}

bool AbreMultidelegacion(dataset::MemTable& agencias, dataset::MemTable& permitidas)
{
    if (fMultidelegacion)
        return false;
    const QString antes = SesionActiva.CodAgencia;
    const std::unique_ptr<TfMultidelegacion> ventana(TfFormBase::Nuevo<TfMultidelegacion>(agencias, permitidas));
    ventana->exec();
    return SesionActiva.CodAgencia != antes;
}
