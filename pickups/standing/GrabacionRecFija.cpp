#include "pickups/standing/GrabacionRecFija.h"

#include "data/EjecutaServidor.h"
#include "data/ParametrosProcedimiento.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "pickups/routines/ErroresRecogida.h"
#include "pickups/routines/ParametrosPaGrabaRecfija.h"
#include "platform/core/Exception.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableAdapter.h"
#include "platform/remoting/DataParameterArray.h"

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using dataset::MemTable;

namespace recfijas {

namespace {

// The file's sources name tbRecFijas: in the Tralvo mode they are read from tbTralvoFijos, whose
// columns are the same but the notices, which that mode never reads.
OrigenesEntradas origenesRecFija(const MemTable& tabla, TModoAperturaRecFijas modo, const QString& clave)
{
    // ConstruyeEntradas only reads the table.
    MemTable& leida = const_cast<MemTable&>(tabla);
    return {[&leida](QStringView nombre) -> MemTable& {
                if (nombre != u"tbRecFijas")
                    throw core::Exception(u"PA_GRABA_RECFIJA no lee la tabla "_s + nombre);
                return leida;
            },
            [modo, clave](QStringView nombre) {
                if (nombre == u"Clave")
                    return core::Variant(clave);
                if (nombre != u"Tralvo")
                    throw core::Exception(u"PA_GRABA_RECFIJA no conoce el valor "_s + nombre);
                return core::Variant(modo == moaTralvoFijo);
            },
            false};
}

bool recFijaEditando(const MemTable& tabla)
{
    return tabla.state() == MemTable::State::Edit || tabla.state() == MemTable::State::Insert;
}

} // namespace

remoting::DataParameterArray ParametrosGrabaRecFija(const MemTable& tabla, TModoAperturaRecFijas modo, const QString& clave)
{
    return ConstruyeEntradas(EntradasPaGrabaRecfija, origenesRecFija(tabla, modo, clave));
}

QList<core::Variant> EntradasGrabaRecFija(const MemTable& tabla, TModoAperturaRecFijas modo, const QString& clave)
{
    const remoting::DataParameterArray parametros = ParametrosGrabaRecFija(tabla, modo, clave);
    QList<core::Variant> valores;
    valores.reserve(parametros.Count());
    for (int i = 0; i < parametros.Count(); ++i)
        valores.append(parametros.ItemAt(i)->Value);
    return valores;
}

ResultadoRecFija GrabaRecFija(MemTable& tabla, TModoAperturaRecFijas modo, const QString& clave)
{
    // The bound controls read the row once, when the save is over: posted and written back, or
    // back in edit.
    const dataset::FrozenControls quietos(tabla);
    // The data module's before-post steps: a blank code for a new row, the required columns.
    if (recFijaEditando(tabla))
        tabla.post();
    const bool nueva = tabla.value(u"V_COD"_s).toString().trimmed().isEmpty();

    remoting::DataParameterArray salidas;
    {
        // A new standing pickup is never sent twice: a failure after its request left reaches the
        // caller.
        std::optional<TfClientDataModule::SinReenvio> sinReenvio;
        if (fClientDataModule)
            sinReenvio.emplace(*fClientDataModule);
        try {
            salidas = EjecutaProcedimiento(u"PA_GRABA_RECFIJA"_s, ParametrosGrabaRecFija(tabla, modo, clave));
        } catch (const std::exception& e) {
            // The row goes back to edit with the values typed; a request that may have reached the
            // server is told as such, any other failure goes on to the caller.
            tabla.edit();
            if (!TfClientDataModule::PeticionPudoLlegar(e))
                throw;
            ResultadoRecFija perdida;
            perdida.mensaje = u"Se ha perdido la conexión con el servidor después de enviarle la recogida fija: no se sabe si se ha "
                              "grabado.\nBúsquela antes de volver a grabarla; los datos tecleados se conservan."_s;
            return perdida;
        } catch (...) {
            tabla.edit();
            throw;
        }
    }
    SalidasDevueltas devueltas(salidas);
    ResultadoRecFija resultado;
    const core::Variant codigo = devueltas.valor("iCodErrorOut"_L1);
    if (codigo.isUnassigned())
        throw core::Exception(u"El servidor no ha devuelto el parámetro iCodErrorOut: no se ha podido completar la grabación."_s);
    resultado.codError = codigo.toInt();
    if (resultado.codError != 0) {
        resultado.mensaje = TextoMuestraErrorRecFija(resultado.codError);
        // The typed values stay, to be corrected.
        tabla.edit();
        return resultado;
    }

    // What the server gave is written without logging: nothing of the row is sent again.
    const std::span<const int> columnas = ColumnasSalidas(SalidasPaGrabaRecfija, tabla);
    std::vector<CampoEscrito> escritos;
    for (size_t i = 0; i < SalidasPaGrabaRecfija.size(); ++i) {
        const SalidaProcedimiento& s = SalidasPaGrabaRecfija[i];
        if (columnas[i] < 0 || (s.cuando == CuandoSalida::Insercion && !nueva))
            continue;
        const core::Variant& valor = devueltas.referencia(QLatin1StringView(s.nombre));
        if (valor.isUnassigned())
            throw core::Exception(u"El servidor no ha devuelto el parámetro "_s + QLatin1StringView(s.nombre) +
                                  u": no se ha podido completar la grabación."_s);
        escritos.push_back({columnas[i], &valor});
    }
    EscribeSinRegistrar(tabla, escritos);
    tabla.clearChanges();
    resultado.grabada = true;
    return resultado;
}

void MuestraErrorRecFija(QWidget* padre, const ResultadoRecFija& r)
{
    (void)padre;
    if (r.grabada)
        return;
    if (r.codError == 0 && !r.mensaje.isEmpty())
        MuestraMensaje(rsgError, r.mensaje, MB_ICONWARNING, MB_OK);
    else
        ::MuestraErrorRecFija(r.codError);
}

bool BorraRecFija(QWidget* padre, MemTable& tabla)
{
    (void)padre;
    if (!tabla.isActive() || tabla.isEmpty())
        return false;
    if (recFijaEditando(tabla))
        tabla.cancel();
    tabla.deleteRecord();
    try {
        dataset::TableAdapter* adapter = dataset::TableAdapter::of(tabla);
        if (!adapter)
            throw core::Exception(tabla.objectName() + u" no tiene adaptador remoto"_s);
        adapter->applyUpdates(tabla);
        if (tabla.hasChanges())
            tabla.clearChanges();
        return true;
    } catch (const EgoDeleteNoExiste& e) {
        MuestraMensaje(rsgError.text(), e.message(), MB_ICONINFORMATION, MB_OK);
        tabla.clearChanges();
        RefrescaTabla(tabla);
        return false;
    } catch (...) {
        // The row comes back; the failure goes on to the caller.
        CancelaTabla(tabla);
        throw;
    }
}

} // namespace recfijas
