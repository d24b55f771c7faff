#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class CampoCodigo;
class QWidget;
class TfFormBase;

namespace dataset {
class MemTable;
}

namespace facturacion {

class AlbaranMostrado;
class DatosClienteAlbaran;

// The delivery note's nine code boxes as the user leaves them and opens their lists: each code
// checked in its lookup (the branches and the country in the query module's, the others in the
// invoicing module's) and copied into the note with its name, and what follows it: the article's
// route, time rules and country, the country's destination branch, the customer's and
// department's data after the overwrite questions, the branches' hints. A list not registered
// leaves its ellipsis disabled. The form owns it; UI thread only.
class CodigosAlbaran {
public:
    struct Campos {
        CampoCodigo* agenciaOrigen;
        CampoCodigo* agenciaDestino;
        CampoCodigo* articulo;
        CampoCodigo* cliente;
        CampoCodigo* departamento;
        CampoCodigo* pais;
        CampoCodigo* repartidor;
        CampoCodigo* ruta;
        CampoCodigo* salidaRuta;
    };
    struct Contexto {
        TfFormBase& form;
        AlbaranMostrado& albaran;
        DatosClienteAlbaran& datosCliente;
        // The query module's branches, countries and departments.
        dataset::MemTable& agencias;
        dataset::MemTable& paises;
        dataset::MemTable& departamentos;
        // The invoicing module's departments, which the departments' list shows, and route departures.
        dataset::MemTable& departamentosFacturacion;
        dataset::MemTable& salidasRuta;
        // The time window, band and country by the note's article (HabilitaHorario, HabilitaPais).
        std::function<void()> refrescaArticulo;
        // The branch hint of a side (MuestraDatosAgenciaOrigen, MuestraDatosAgenciaDestino).
        std::function<void(bool destino)> muestraAgencia;
        // The sender's and the recipient's name boxes, where the focus goes after the article.
        QPointer<QWidget> nombreOrigen;
        QPointer<QWidget> nombreDestino;
    };

    // The filters of the Part's lists and lookups.
    static constexpr auto FiltroArticulos = u"I_TIPO = 1 or I_TIPO = 4";
    static QString FiltroClientes();
    static QString FiltroListaClientes(const QString& codAgencia);

    CodigosAlbaran(Campos campos, Contexto contexto);

    // Binds the exits and the ellipses (once, after the boxes are made); an ellipsis is enabled
    // only while its list is registered.
    void Conecta();
    // The nine boxes in the Part's order.
    QList<CampoCodigo*> Cajas() const;

    void bebdCodAgeOriExit();
    void bebdCodAgeOriPropertiesButtonClick();
    void bebdCodAgeDesExit();
    void bebdCodAgeDesPropertiesButtonClick();
    void bebdCodArtiExit();
    void bebdCodArtiPropertiesButtonClick();
    void bebdCodCliExit();
    void bebdCodCliPropertiesButtonClick();
    void bebdCodCliDepExit();
    void bebdCodCliDepPropertiesButtonClick();
    void bebdCodPaisExit();
    void bebdCodPaisPropertiesButtonClick();
    void bebdCodRepExit();
    void bebdCodRepPropertiesButtonClick();
    void bebdCodRutaExit();
    void bebdCodRutaPropertiesButtonClick();
    void bebdCodSalRutaExit();
    void bebdCodSalRutaPropertiesButtonClick();

private:
    dataset::MemTable& nota() const;
    bool cambiado(const CampoCodigo& campo) const;
    void muestraCampo(CampoCodigo& campo, const QString& columna) const;
    // The invoicing lookup opened for the session's branch when closed.
    dataset::MemTable& abierta(dataset::MemTable& tabla) const;
    dataset::MemTable& clientes() const;
    dataset::MemTable& departamentos() const;
    bool lista(const QString& clase, CampoCodigo& campo, const QString& columna, const QString& nombre, const QString& orden,
               const QString& filtro, bool restaura, bool conMenu);
    bool valida(dataset::MemTable& tabla, CampoCodigo& campo, const QString& columna, const QString& nombre, const QString& filtro,
                bool restaura);
    void rutaArticulo(const QString& rutaDefecto);
    void reglasArticulo();
    void trasCliente();
    void trasDepartamento();

    Campos m_campos;
    Contexto m_c;
};

} // namespace facturacion
