/*
 * Turns the plural rule of a catalog's header into a flat list of nodes and works it out for a
 * count. FromHeader reads the number of forms and passes the text after "plural=" to the parser, a
 * recursive descent that appends operands before their operator and returns the index of the root.
 * FormOf then walks down from that root through Evaluate. Parser and rule share the node vector,
 * and nodes name their operands by index, so the vector can grow or be copied without breaking the
 * links.
 */
#include "text/PluralForms.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// Deeper expressions than any language needs are refused, so that a damaged header cannot
// exhaust the stack.
constexpr int g_maxDepth = 64;

} // namespace

// Reads an expression by gettext's grammar: from the loosest, the choice ?: (to the
// right), ||, &&, == !=, < > <= >=, + -, * / %, then ! and the operands n, a decimal
// number and a bracketed expression. Spaces and tabs go between; ';', a line's end or the
// text's end closes it.
class CPluralForms::CParser {
public:
    // The vector must be empty here, because Add matches its own list of depths to the nodes by
    // index, counting from 0.
    CParser(std::string_view text, std::vector<Node>& nodes)
        : m_text(text)
        , m_nodes(nodes)
    {
    }

    std::optional<std::size_t> Whole()
    {
        // Choice stops at the first character it cannot use, so what follows decides: "n != 1;" is
        // accepted, while "n 1" stops at the 1 and is refused.
        const std::optional<std::size_t> root = Choice();
        SkipSpace();
        if (!root || (m_at < m_text.size() && m_text[m_at] != ';' && m_text[m_at] != '\n'))
            return std::nullopt;
        return root;
    }

private:
    struct Level {
        std::string_view token;
        Op op;
    };

    std::optional<std::size_t> Choice()
    {
        // Bounds the parser's own recursion through choices, brackets and "!". A failure leaves
        // the counter raised, which does no harm, as it is passed up until Whole gives up.
        if (++m_depth > g_maxDepth)
            return std::nullopt;
        std::optional<std::size_t> condition = Binary(0);
        if (condition && Take("?")) {
            const std::optional<std::size_t> then = Choice();
            if (!then || !Take(":"))
                return std::nullopt;
            // Recursing here groups to the right: "n==1 ? 0 : n==2 ? 1 : 2" reads as "n==1 ? 0 :
            // (n==2 ? 1 : 2)".
            const std::optional<std::size_t> otherwise = Choice();
            if (!otherwise)
                return std::nullopt;
            condition = Add(Op::Choice, *condition, *then, *otherwise);
        }
        --m_depth;
        return condition;
    }

    // The binary operators of one precedence, tighter ones below, each to the left.
    std::optional<std::size_t> Binary(std::size_t level)
    {
        static constexpr Level levels[][4] = {
            {{"||", Op::Or}},
            {{"&&", Op::And}},
            {{"==", Op::Equal}, {"!=", Op::NotEqual}},
            // The two-letter ones first.
            {{"<=", Op::LessOrEqual}, {">=", Op::GreaterOrEqual}, {"<", Op::Less}, {">", Op::Greater}},
            {{"+", Op::Plus}, {"-", Op::Minus}},
            {{"*", Op::Multiply}, {"/", Op::Divide}, {"%", Op::Remainder}},
        };
        if (level == std::size(levels))
            return Unary();
        std::optional<std::size_t> left = Binary(level + 1);
        while (left) {
            const Level* found = nullptr;
            for (const Level& candidate : levels[level]) {
                // Rows with fewer than four operators are padded with empty tokens, which Take
                // would accept at any position.
                if (!candidate.token.empty() && Take(candidate.token)) {
                    found = &candidate;
                    break;
                }
            }
            if (!found)
                break;
            const std::optional<std::size_t> right = Binary(level + 1);
            if (!right)
                return std::nullopt;
            // The result becomes the left operand of the next round, so "9-4-2" is (9-4)-2 = 3 and
            // not 9-(4-2) = 7.
            left = Add(found->op, *left, *right, 0);
        }
        return left;
    }

    std::optional<std::size_t> Unary()
    {
        SkipSpace();
        if (m_at >= m_text.size())
            return std::nullopt;
        const char c = m_text[m_at];
        // "!=" is no negation.
        if (c == '!' && !m_text.substr(m_at).starts_with("!=")) {
            ++m_at;
            if (++m_depth > g_maxDepth)
                return std::nullopt;
            const std::optional<std::size_t> operand = Unary();
            --m_depth;
            return operand ? Add(Op::Not, *operand, 0, 0) : std::nullopt;
        }
        if (c == 'n') {
            ++m_at;
            return Add(Op::Count, 0, 0, 0);
        }
        if (c == '(') {
            ++m_at;
            const std::optional<std::size_t> inner = Choice();
            // Brackets leave no node of their own; the inner root stands for them.
            return inner && Take(")") ? inner : std::nullopt;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::uint64_t value = 0;
            // Wrapping as gettext's unsigned long does.
            while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
                value = value * 10 + static_cast<std::uint64_t>(m_text[m_at++] - '0');
            const std::optional<std::size_t> number = Add(Op::Number, 0, 0, 0);
            // Add stores 0 as the value, so the number is filled in afterwards, by its index.
            if (number)
                m_nodes[*number].value = value;
            return number;
        }
        return std::nullopt;
    }

    bool Take(std::string_view token)
    {
        SkipSpace();
        if (!m_text.substr(m_at).starts_with(token))
            return false;
        // "<" is not the start of "<=", nor "!" of "!=": the longer ones are tried first.
        m_at += token.size();
        return true;
    }

    void SkipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
    }

    // A node over operands already made, no deeper than the limit.
    std::optional<std::size_t> Add(Op op, std::size_t first, std::size_t second, std::size_t third)
    {
        // Unused slots hold 0, which looks like an index, so only the operands the operator really
        // has may be looked up: at the first node m_depths is still empty.
        const std::size_t operands = op == Op::Choice ? 3 : op == Op::Count || op == Op::Number ? 0 : op == Op::Not ? 1 : 2;
        const std::size_t all[] = {first, second, third};
        // The height of the tree is limited apart from m_depth, because a chain such as "n+n+n" is
        // read in a loop yet nests to the left, here three deep. Evaluate recurses once per level,
        // so without this a long sum would pass the parser and exhaust the stack later.
        int depth = 1;
        for (std::size_t i = 0; i < operands; ++i)
            depth = std::max(depth, m_depths[all[i]] + 1);
        if (depth > g_maxDepth)
            return std::nullopt;
        m_nodes.push_back({op, 0, {first, second, third}});
        m_depths.push_back(depth);
        return m_nodes.size() - 1;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<Node>& m_nodes;
    std::vector<int> m_depths;
    int m_depth = 0;
};

// Node 2, the root, is "n != 1" over nodes 0 and 1. It gives 0 for a count of 1 and 1 for others,
// which is the form's index.
CPluralForms::CPluralForms()
    : m_nodes{{Op::Count, 0, {}}, {Op::Number, 1, {}}, {Op::NotEqual, 0, {0, 1, 0}}}
    , m_root(2)
{
}

std::optional<CPluralForms> CPluralForms::FromHeader(std::string_view header)
{
    // Found anywhere in the header, as gettext finds them.
    std::size_t at = header.find("nplurals=");
    // This cannot match inside "nplurals=", where an s stands before the equals sign.
    const std::size_t expression = header.find("plural=");
    if (at == std::string_view::npos || expression == std::string_view::npos)
        return std::nullopt;
    at += 9;
    while (at < header.size() && std::isspace(static_cast<unsigned char>(header[at])))
        ++at;
    if (at >= header.size() || !std::isdigit(static_cast<unsigned char>(header[at])))
        return std::nullopt;
    std::uint64_t forms = 0;
    for (; at < header.size() && std::isdigit(static_cast<unsigned char>(header[at])); ++at) {
        // The limit is tested after each digit, so the number cannot overflow however long it is:
        // 1000 passes, 1001 is refused.
        forms = forms * 10 + static_cast<std::uint64_t>(header[at] - '0');
        // No language has a thousand forms.
        if (forms > 1000)
            return std::nullopt;
    }
    CPluralForms rule;
    rule.m_forms = static_cast<std::size_t>(forms);
    // The rule starts out as English's, whose nodes must go before the parser adds its own.
    rule.m_nodes.clear();
    const std::optional<std::size_t> root = CParser(header.substr(expression + 7), rule.m_nodes).Whole();
    if (!root)
        return std::nullopt;
    rule.m_root = *root;
    return rule;
}

std::size_t CPluralForms::FormOf(std::uint64_t n) const
{
    // With two forms and the expression "n", a count of 1 gives form 1, but 5 is past the end and
    // gives form 0.
    const std::uint64_t form = Evaluate(m_root, n);
    return form < m_forms ? static_cast<std::size_t>(form) : 0;
}

std::uint64_t CPluralForms::Evaluate(std::size_t node, std::uint64_t n) const
{
    const Node& at = m_nodes[node];
    // Operands are worked out on request, so &&, || and ?: evaluate only those they need, as in C.
    const auto operand = [this, &at, n](std::size_t i) { return Evaluate(at.operands[i], n); };
    switch (at.op) {
    case Op::Count:
        return n;
    case Op::Number:
        return at.value;
    case Op::Not:
        return operand(0) == 0;
    case Op::And:
        // Logic and comparisons give 0 or 1, which can serve as a form's index or as a number in
        // further arithmetic.
        return operand(0) != 0 && operand(1) != 0;
    case Op::Or:
        return operand(0) != 0 || operand(1) != 0;
    case Op::Choice:
        return operand(0) != 0 ? operand(1) : operand(2);
    default:
        break;
    }
    const std::uint64_t left = operand(0);
    const std::uint64_t right = operand(1);
    switch (at.op) {
    case Op::Multiply:
        return left * right;
    // A division by zero, which msgfmt refuses in the sources, is 0 here.
    case Op::Divide:
        return right == 0 ? 0 : left / right;
    case Op::Remainder:
        return right == 0 ? 0 : left % right;
    case Op::Plus:
        return left + right;
    case Op::Minus:
        // Below zero this wraps: for a count of 1, "n-2" is 18446744073709551615, so "n-2<3" is
        // false.
        return left - right;
    case Op::Less:
        return left < right;
    case Op::Greater:
        return left > right;
    case Op::LessOrEqual:
        return left <= right;
    case Op::GreaterOrEqual:
        return left >= right;
    case Op::Equal:
        return left == right;
    case Op::NotEqual:
        return left != right;
    default:
        return 0;
    }
}
