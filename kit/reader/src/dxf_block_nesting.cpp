#include <algorithm>
#include <unordered_map>
#include <vector>

#include "db_entity.h"
#include "dxf_reader.h"
#include "dxf_sections.h"

namespace dxf {
namespace {

// Walks the graph "block record -> records its references draw" without recursion (a file can
// chain any number of blocks) and erases the references that close a cycle or go too deep.
class NestingGuard {
 public:
  explicit NestingGuard(std::vector<ReadContext::ReferenceLink>& links) {
    for (std::size_t i = 0; i < links.size(); ++i) m_outgoing[links[i].owner.stub()].push_back(i);
    m_links = &links;
  }

  unsigned run() {
    for (const auto& link : *m_links) visit(link.owner.stub());
    return m_erased;
  }

 private:
  enum class State { kUnvisited, kOpen, kDone };
  struct Frame {
    OdDbStub* record;
    std::size_t next;  // index into the record's outgoing links
  };

  void erase(std::size_t linkIndex) {
    OdDbObject* reference = (*m_links)[linkIndex].reference.object();
    if (reference && reference->erase(true) == eOk) ++m_erased;
  }

  // Height of what hangs below a record; a reference to a record of height h nests h + 1 deep.
  void settle(OdDbStub* parent, std::size_t linkIndex, OdDbStub* child) {
    int height = m_height[child] + 1;
    if (height > kDxfMaxBlockNesting) {
      erase(linkIndex);
      return;
    }
    int& parentHeight = m_height[parent];
    parentHeight = std::max(parentHeight, height);
  }

  void visit(OdDbStub* start) {
    if (m_state[start] != State::kUnvisited) return;
    std::vector<Frame> stack{{start, 0}};
    m_state[start] = State::kOpen;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const std::vector<std::size_t>& outgoing = m_outgoing[frame.record];
      if (frame.next == outgoing.size()) {
        m_state[frame.record] = State::kDone;
        OdDbStub* finished = frame.record;
        stack.pop_back();
        if (!stack.empty()) {
          Frame& parent = stack.back();
          settle(parent.record, m_outgoing[parent.record][parent.next - 1], finished);
        }
        continue;
      }
      std::size_t linkIndex = outgoing[frame.next++];
      OdDbStub* target = (*m_links)[linkIndex].target.stub();
      State& state = m_state[target];
      if (state == State::kOpen) {
        erase(linkIndex);  // the block would contain itself
      } else if (state == State::kDone) {
        settle(frame.record, linkIndex, target);
      } else {
        state = State::kOpen;
        stack.push_back({target, 0});
      }
    }
  }

  std::vector<ReadContext::ReferenceLink>* m_links = nullptr;
  std::unordered_map<OdDbStub*, std::vector<std::size_t>> m_outgoing;
  std::unordered_map<OdDbStub*, State> m_state;
  std::unordered_map<OdDbStub*, int> m_height;
  unsigned m_erased = 0;
};

}  // namespace

unsigned eraseRunawayReferences(ReadContext& context) {
  NestingGuard guard(context.referenceLinks());
  return guard.run();
}

}  // namespace dxf
