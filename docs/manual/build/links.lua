-- The pages link to each other as .md files (so they read well in the repository);
-- in the HTML manual those links go to the .html pages.
function Link(link)
  if not link.target:match("^%a[%w+.-]*:") then
    link.target = link.target:gsub("%.md$", ".html"):gsub("%.md#", ".html#")
  end
  return link
end
