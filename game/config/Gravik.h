#pragma once
// The start defaults, shipped in the built-in resource "Gravik": what a first start seeds.
// The static accessors read the loaded GravikObject and give nullptr while it cannot be loaded.
namespace Quarlow::Projects::Ironhowl {

class Gravik {
public:
    struct Classes {
        class Start {
        public:
            int money() const { return m_money; }
            int quality() const { return m_quality; }

            int m_money = 0;    // the money a new player starts with
            int m_quality = 0;  // graphics quality level applied on a first start
        };
    };

    static Gravik* settings();
    static const Classes::Start* start();

    Classes::Start m_start;
};

}  // namespace Quarlow::Projects::Ironhowl
