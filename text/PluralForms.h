#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Which of a language's forms a count takes, as a catalog's header says it in C:
// "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);". The expression
// is read and worked out as gettext does, in unsigned arithmetic.
class CPluralForms {
public:
    // English's: one form for 1, the other for every other count.
    CPluralForms();

    // The rule a catalog's header gives; none where the header has no Plural-Forms or its
    // expression is not one gettext reads.
    static std::optional<CPluralForms> FromHeader(std::string_view header);

    std::size_t Forms() const { return m_forms; }
    // The index of the count's form; the first where the expression names one past the forms.
    std::size_t FormOf(std::uint64_t n) const;

private:
    // The parts of an expression: the count, a number, or an operator on its operands.
    enum class Op : std::uint8_t {
        Count,
        Number,
        Not,
        Multiply,
        Divide,
        Remainder,
        Plus,
        Minus,
        Less,
        Greater,
        LessOrEqual,
        GreaterOrEqual,
        Equal,
        NotEqual,
        And,
        Or,
        Choice,
    };
    struct Node {
        Op op = Op::Number;
        std::uint64_t value = 0;
        // Indexes of the operands in m_nodes.
        std::size_t operands[3] = {};
    };

    class CParser;

    std::uint64_t Evaluate(std::size_t node, std::uint64_t n) const;

    std::size_t m_forms = 2;
    std::vector<Node> m_nodes;
    std::size_t m_root = 0;
};
