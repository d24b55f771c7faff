/*
 * Keeps the pending ranges, service types and couriers of a distribution route and runs the
 * dialogue that saves them. Inicia empties the three change sets and seeds them from the prepared
 * tables; the Anade and Borra methods then update them as rows are posted or deleted. Graba copies
 * the sets into a request and repeats the call while the server answers with conflicts and the
 * clerk agrees to overwrite. It reaches the server and the clerk through the callbacks of its
 * context, while Envia translates a request into the service's own types.
 */
#include "distribution/routes/RutaDistribucionMostrada.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "service/ErrorText.h"
#include "service/IMantenimientosService.h"
#include "service/RepPredeterminadoStructArray.h"
#include "service/RutasDisCPStructArray.h"

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

std::optional<QString> codigoRuta(const QString& cod)
{
    if (cod.trimmed().isEmpty())
        return std::nullopt;
    return cod;
}

QString textoCampo(const dataset::MemTable& t, const QString& campo)
{
    const core::Variant v = t.value(campo);
    return v.isEmpty() ? QString() : v.toString();
}

} // namespace

// Each set gets a function that yields an entry's key, or none for a blank one. Ranges are keyed
// by their two ends, leaving out the route, and couriers by code alone, so a changed default flag
// still concerns the same courier.
RutaDistribucionMostrada::RutaDistribucionMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre)
    : RegistroMostrado(mantenimientos, consultas, padre)
    , m_cp([](const RangoCPRuta& r) -> std::optional<std::pair<QString, QString>> {
        if (r.ini.trimmed().isEmpty() || r.fin.trimmed().isEmpty())
            return std::nullopt;
        return std::pair{r.ini, r.fin};
    })
    , m_tiposServ(codigoRuta)
    , m_repartidores([](const RepartidorRuta& r) { return codigoRuta(r.cod); })
{
}

dataset::MemTable& RutaDistribucionMostrada::TablaRegistro() const
{
    return m_mantenimientos.tbRutasDistribucion;
}

bool RutaDistribucionMostrada::Cargado() const
{
    return FilaGuardada(TablaRegistro());
}

void RutaDistribucionMostrada::Inicia(TModoDatos modo, dataset::MemTable& cps, dataset::MemTable& tiposServ,
                                      dataset::MemTable& repartidores)
{
    m_cp.limpia();
    m_tiposServ.limpia();
    m_repartidores.limpia();
    // Visits the rows of an open, non-empty table and puts the cursor back afterwards, so that
    // seeding the sets does not move the row the clerk sees.
    const auto recorre = [](dataset::MemTable& t, const std::function<void()>& fila) {
        if (!t.isActive())
            return;
        if (t.isEmpty())
            return;
        const dataset::MemTable::Bookmark marca = t.bookmark();
        for (t.first(); !t.eof(); t.next())
            fila();
        if (t.bookmarkValid(marca))
            t.gotoBookmark(marca);
    };
    // Loaded in every mode, unlike the other two sets, because the save sends the complete courier
    // list and FaltaPredeterminado judges the default from it.
    recorre(repartidores, [&] {
        AnadeRepartidor(textoCampo(repartidores, u"V_COD_REP"_s), repartidores.value(u"B_PREDETERMINADO"_s).toBool());
    });
    // A copy's rows are new to the server: they go as additions.
    if (modo != TModoDatos::moCopia)
        return;
    recorre(cps, [&] { AnadeCP(textoCampo(cps, u"V_CP_INI"_s), textoCampo(cps, u"V_CP_FIN"_s)); });
    recorre(tiposServ, [&] { AnadeTipoServ(textoCampo(tiposServ, u"V_COD_TIPO_SERV"_s)); });
}

void RutaDistribucionMostrada::AnadeCP(const QString& ini, const QString& fin)
{
    m_cp.anade({ini, fin, {}});
}

void RutaDistribucionMostrada::BorraCP(const QString& ini, const QString& fin)
{
    m_cp.borra({ini, fin, {}});
}

void RutaDistribucionMostrada::AnadeTipoServ(const QString& cod)
{
    m_tiposServ.anade(cod);
}

void RutaDistribucionMostrada::BorraTipoServ(const QString& cod)
{
    m_tiposServ.borra(cod);
}

void RutaDistribucionMostrada::AnadeRepartidor(const QString& cod, bool predeterminado)
{
    m_repartidores.anade({cod, predeterminado});
    // Carries the flag to a courier already listed: posting code A ticked and later unticked
    // leaves one entry A with false.
    m_repartidores.actualiza({cod, predeterminado});
}

void RutaDistribucionMostrada::BorraRepartidor(const QString& cod)
{
    // The flag given here is only a filler, since the key is the code and RepartidoresBorr returns
    // codes alone.
    m_repartidores.borra({cod, false});
}

QStringList RutaDistribucionMostrada::RepartidoresBorr() const
{
    QStringList out;
    for (const RepartidorRuta& r : m_repartidores.borradas())
        out.append(r.cod);
    return out;
}

bool RutaDistribucionMostrada::FaltaPredeterminado() const
{
    const QList<RepartidorRuta>& reps = m_repartidores.anadidas();
    // A route without couriers passes, as there is nobody to mark: an empty list gives false, A
    // and B both unticked give true, and A ticked gives false.
    return !reps.isEmpty() && std::none_of(reps.begin(), reps.end(), [](const RepartidorRuta& r) { return r.predeterminado; });
}

RutaDistribucionMostrada::Grabacion RutaDistribucionMostrada::Graba(PeticionRutaDistribucion peticion,
                                                                    const ContextoGrabacionRuta& contexto) const
{
    // Checked before anything is sent, so this outcome never reaches the server.
    if (FaltaPredeterminado()) {
        contexto.informa(SinPredeterminado);
        return Grabacion::SinPredeterminado;
    }
    peticion.cp = CP();
    peticion.cpBorr = CPBorr();
    peticion.tiposServ = TiposServ();
    peticion.tiposServBorr = TiposServBorr();
    peticion.repartidores = Repartidores();
    peticion.repartidoresBorr = RepartidoresBorr();
    // The first attempt never overwrites, whatever the caller put in the request; only the clerk's
    // yes below turns it on.
    peticion.sobrescribir = false;
    for (;;) {
        // Declared inside the loop so that each answer is judged by its own conflicts and not by
        // those of the previous attempt.
        QList<RangoCPRuta> conflictos;
        const std::optional<int> respuesta = contexto.envia(peticion, conflictos);
        // No answer came back and the clerk has already been told, so no second message is shown.
        if (!respuesta)
            return Grabacion::Rechazada;
        const int codigo = *respuesta;
        if (codigo == 0)
            return Grabacion::Grabada;
        // A non-zero code without conflicts is a plain refusal that overwriting would not solve,
        // so its text is shown and the loop ends.
        if (conflictos.isEmpty()) {
            contexto.informa(TextoCodigo(codigo));
            return Grabacion::Rechazada;
        }
        if (!contexto.pregunta(PreguntaConflictos(conflictos)))
            return Grabacion::Rechazada;
        // The next turn sends the same lists with overwriting on. If the server still reports
        // conflicts, the clerk is asked again.
        peticion.sobrescribir = true;
    }
}

int RutaDistribucionMostrada::Envia(IMantenimientosService& servicio, const PeticionRutaDistribucion& peticion,
                                    QList<RangoCPRuta>& conflictos)
{
    // Only the two ends travel to the server; the route of a range is filled solely in the answer.
    const auto rangos = [](const QList<RangoCPRuta>& lista) {
        RutasDisCPStructArray a;
        for (const RangoCPRuta& r : lista) {
            RutasDisCPStruct& e = a.AddNew();
            e.strCPIni = r.ini;
            e.strCPFin = r.fin;
        }
        return a;
    };
    const auto cadenas = [](const QStringList& lista) {
        remoting::StringArray a;
        for (const QString& s : lista)
            a.AddValue(s);
        return a;
    };
    RepPredeterminadoStructArray reps;
    for (const RepartidorRuta& r : peticion.repartidores) {
        RepPredeterminadoStruct& e = reps.AddNew();
        e.strCod = r.cod;
        e.boPredeterminado = r.predeterminado;
    }
    int codigo = 0;
    std::optional<RutasDisCPStructArray> errores;
    servicio.GrabaRutasDistribucion(peticion.codAge, peticion.cod, peticion.des, peticion.des2, peticion.grupo, peticion.aplicable,
                                    rangos(peticion.cp), rangos(peticion.cpBorr), cadenas(peticion.tiposServ),
                                    cadenas(peticion.tiposServBorr), reps, cadenas(peticion.repartidoresBorr), peticion.insert,
                                    peticion.sobrescribir, peticion.asignacionAutomatica, codigo, errores);
    // Emptied even when the service returns no error array, so the caller finds only the ranges of
    // this answer.
    conflictos.clear();
    if (errores)
        for (int i = 0; i < errores->Count(); ++i)
            if (const RutasDisCPStruct* e = errores->ItemAt(i))
                conflictos.append({e->strCPIni, e->strCPFin, e->strCodRutDis});
    return codigo;
}

QString RutaDistribucionMostrada::PreguntaConflictos(const QList<RangoCPRuta>& conflictos)
{
    QString texto = u"Al confirmar los cambios, las siguientes rutas de distribución entran en conflicto:"_s + u"\r\r"_s;
    // A range 28001 to 28010 held by route R2 becomes " Ruta distribución: R2 CP ini: 28001 CP
    // fin: 28010", each conflict closed by a carriage return.
    for (const RangoCPRuta& c : conflictos)
        texto += u" Ruta distribución: "_s + c.ruta + u" CP ini: "_s + c.ini + u" CP fin: "_s + c.fin + u'\r';
    return texto + u'\r' + u"¿Desea sobrescribir los códigos postales de las rutas de distribución?"_s;
}

QString RutaDistribucionMostrada::TextoCodigo(int codigo)
{
    // The text is selected by service, method and output parameter together with the number, so
    // these names must match the call made in Envia.
    return contract::ErrorText::of("MantenimientosService", "GrabaRutasDistribucion", "intCodErrorOut", codigo).text();
}
