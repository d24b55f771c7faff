/*
 * Keeps the advanced permission table in step with a fixed catalogue of Boolean permissions and
 * shows it in the inherited variable grid. PreparaPermisos has to run before the window is opened,
 * so that the rows match the catalogue; CalculaCampos takes the captions of a row from that same
 * list. The window works directly on the caller's table and leaves saving to the caller.
 */
#include "session/TfConfVarPerfAgeAv.h"

#include "platform/dataset/FrozenControls.h"

#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

const QList<TfConfVarPerfAgeAv::Permiso>& TfConfVarPerfAgeAv::Permisos()
{
    static const QList<Permiso> permisos{
        {u"CarConAgeEnvRec"_s, u"Permitir crear cargos contra cualquier agencia"_s, u"rsCargos"_s, u"Cargos"_s},
        {u"ResCargos"_s, u"Permitir resolución de cargos"_s, u"rsCargos"_s, u"Cargos"_s},
        {u"PenaEnvio"_s, u"Permitir penalizar envíos"_s, u"rsCargos"_s, u"Cargos"_s},
        {u"BorraEnvio"_s, u"Permitir borrar envíos"_s, u"rsEnvios"_s, u"Envíos"_s},
        {u"BorraRecogida"_s, u"Permitir borrar recogidas"_s, u"rsRecogidas"_s, u"Recogidas"_s},
        {u"ModPesosSorter"_s, u"Permitir modificar pesos sorter"_s, u"rsEnvios"_s, u"Envíos"_s},
        {u"GestSolicitudAC"_s, u"Permitir gestionar solicitudes a atención al cliente"_s, u"rsEnvios"_s, u"Envíos"_s},
        {u"EdCompEntr"_s, u"Permitir editar comprobantes de entrega"_s, u"rsComprobante"_s, u"Comprobantes"_s},
        {u"BorraEnvioLCerr"_s, u"Permitir borrar/anular envíos/cargos con precio cerrado"_s, u"rsEnvios"_s, u"Envíos"_s},
        {u"AdmRutas"_s, u"Administrador de rutas"_s, u"rsControlRutas"_s, u"Control de rutas"_s},
        {u"GestSiniestros"_s, u"Permitir gestión de siniestros"_s, u"rsPermEspec"_s, u"Permisos especiales"_s},
    };
    return permisos;
}

void TfConfVarPerfAgeAv::PreparaPermisos(dataset::MemTable& avanzados)
{
    // Applied to existing rows as well as new ones, so an outdated group or type is replaced while
    // V_VALOR is left alone. The caller must already have the row in edit or append.
    auto describe = [&avanzados](const Permiso& p) {
        avanzados.setValue(u"V_GRUPO"_s, p.grupo);
        avanzados.setValue(u"V_TIPO"_s, u"B"_s);
        avanzados.setValue(u"B_REL_TABLA"_s, false);
        avanzados.setValue(u"I_TAMANNO"_s, 0);
    };
    auto permiso = [](const QString& nombre) -> const Permiso* {
        for (const Permiso& p : Permisos())
            if (p.nombre == nombre)
                return &p;
        return nullptr;
    };
    const dataset::FrozenControls congelada(avanzados);
    QStringList presentes;
    avanzados.first();
    while (!avanzados.eof()) {
        const Permiso* p = permiso(avanzados.value(u"V_NOM"_s).toString());
        if (!p) {
            // There is no next() on this path: the loop counts on the deletion leaving the cursor
            // on the following row, and advancing here would skip that row.
            avanzados.deleteRecord();
            continue;
        }
        presentes.append(p->nombre);
        avanzados.edit();
        describe(*p);
        avanzados.post();
        avanzados.next();
    }
    // Only names not met in the first pass are added: a table that held just "AdmRutas" gets the
    // other ten.
    for (const Permiso& p : Permisos()) {
        if (presentes.contains(p.nombre))
            continue;
        avanzados.append();
        // The 0 is provisional: TfEdPerfilesAge::GrabaRegistro puts the profile's id in I_ID_PERF
        // before saving these rows.
        avanzados.setValue(u"I_ID_PERF"_s, 0);
        avanzados.setValue(u"V_NOM"_s, p.nombre);
        avanzados.setValue(u"V_VALOR"_s, u"False"_s);
        describe(p);
        avanzados.post();
    }
}

void TfConfVarPerfAgeAv::CalculaCampos(dataset::MemTable& avanzados)
{
    // A name outside the catalogue leaves both captions untouched.
    const QString nombre = avanzados.value(u"V_NOM"_s).toString();
    for (const Permiso& p : Permisos())
        if (p.nombre == nombre) {
            avanzados.setValue(u"CV_GRUPO"_s, p.captionGrupo);
            avanzados.setValue(u"CV_DES"_s, p.descripcion);
            return;
        }
}

TfConfVarPerfAgeAv::TfConfVarPerfAgeAv(dataset::MemTable& avanzados, QWidget* parent) : TfConfVarBase(avanzados, parent)
{
    setObjectName(u"fConfVarPerfAgeAv"_s);
    setWindowTitle(u"Configuración avanzada de perfiles de acceso agencia"_s);
    bAcepta->setVisible(false);
    bCancela->setText(u"Cerrar"_s);
    m_sinCierre = true;
}

void TfConfVarPerfAgeAv::CompruebaPermisos()
{
    TfConfVarBase::CompruebaPermisos();
    // Repeated after the inherited step, so the button stays hidden whatever that step does to it.
    bAcepta->setVisible(false);
}
